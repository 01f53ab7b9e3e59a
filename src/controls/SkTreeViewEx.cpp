/*
 * Fills a check-box tree from a tree list file and keeps an address index, the check states and
 * the focus in step with it. LoadTreeFile splits each line with SplitTreeListLine, places it
 * through TreeLevels and hands each address to setAddress, which shows the item's box and indexes
 * it. FindNode rebuilds byAddress_ whenever an address was replaced since the last lookup. While
 * boxes are hidden, each item's check is kept in its checked field and put back when they show
 * again. The autoExpand_ and collapsing_ flags stop the tree's own signal handlers from acting
 * while this code moves the focus or closes branches.
 */
#include "controls/SkTreeViewEx.h"

#include "archive/Readers.h"
#include "archive/Values.h"
#include "platform/core/Codec.h"
#include "platform/core/Services.h"
#include "platform/theme/Layout.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/ThemeScope.h"

#include <QKeyEvent>

namespace zv {
namespace {

// Case-insensitive, so "Page1.htm" and "page1.HTM" count as the same address.
bool sameAddress(const QString& a, const QString& b) { return codec::lower(a) == codec::lower(b); }

}  // namespace

TSkTreeEx::TSkTreeEx(QWidget* parent) : QTreeWidget(parent) {
    setThemeObject(this, kDefaultThemeObject);
    layout::setAlign(this, Align::None);
    setColumnCount(1);
    setHeaderHidden(true);
    // Picking an item opens it; the arrow still tells a learner that a
    // section holds more, and opens it too.
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);  // a double click checks instead
    setAttribute(Qt::WA_Hover);
    connect(this, &QTreeWidget::itemClicked, this, &TSkTreeEx::itemPicked);
    // Fires on every selection change, with the current item, which may be nullptr.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { emit selectionMoved(currentItem()); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // Focusing an item with children opens it, unless focusNeighbour has switched this off.
        if (autoExpand_ && current && current->childCount() > 0)
            current->setExpanded(true);
    });
    connect(this, &QTreeWidget::itemExpanded, this, &TSkTreeEx::oneOpenBranch);
}

TSkTreeEx::~TSkTreeEx() {
    // Destroying the items must not raise actions or open branches any more.
    disconnect(this, &QTreeWidget::itemSelectionChanged, nullptr, nullptr);
    disconnect(this, &QTreeWidget::currentItemChanged, nullptr, nullptr);
    disconnect(this, &QTreeWidget::itemExpanded, nullptr, nullptr);
}

// The items are made apart from the view and handed to it at once: one layout
// for the whole file, not one per line.
void TSkTreeEx::LoadTreeFile(const QString& name) {
    // Every list and index is reset before reading; addressesStale_ starts false because
    // byAddress_ is filled line by line.
    clear();
    items_.clear();
    byAddress_.clear();
    addressesStale_ = false;
    TreeLevels levels;
    QList<QTreeWidgetItem*> top;
    bool cut = false;
    for (const QString& line : ReadMemberList(name)) {
        const TreeListLine parsed = SplitTreeListLine(line);
        // Too-deep lines are skipped, and cut makes the message appear once, after the whole file.
        if (parsed.level >= TreeLevels::kMaxLevel) {
            cut = true;
            continue;
        }
        // Fresh strings of their own length: parts of the line would keep the
        // whole line's buffer alive in every item.
        const qsizetype captionEnd = parsed.text.indexOf(u';');
        const QString caption = parsed.text.left(captionEnd).toString();
        QString address = captionEnd < 0 ? QString() : parsed.text.mid(captionEnd + 1).toString();
        const std::optional<QTreeWidgetItem*> parent = levels.parentFor(parsed.level);
        // A line that skips a level adds no item: only its address goes to the previous item, and
        // its caption is dropped.
        if (!parent) {
            setAddress(static_cast<TreeExItem*>(levels.previous()), std::move(address));
            continue;
        }
        // Children join their parent as they are made; top-level items wait in top for the single
        // addTopLevelItems call.
        auto* item = *parent ? new TreeExItem(*parent) : new TreeExItem();
        if (!*parent) top.append(item);
        item->setText(0, caption);
        levels.placed(item);
        items_.push_back(item);
        setAddress(item, std::move(address));
    }
    addTopLevelItems(top);
    if (cut) services().message(kMsgTreeTooDeep.arg(name).arg(TreeLevels::kMaxLevel));
}

// Only an item with an address can have a check box.
void TSkTreeEx::setAddress(TreeExItem* item, QString address) {
    // A replaced address may leave an old key pointing at this item, so the whole index is marked
    // for a rebuild; clearing the address hides the box and saves its check.
    if (!item->address.isEmpty()) {
        addressesStale_ = true;
        if (address.isEmpty()) showCheckBox(*item, false);
        item->address = std::move(address);
        return;
    }
    if (address.isEmpty())
        return;
    item->address = std::move(address);
    // A first address gives the item a box if boxes are on; while the index is stale, FindNode's
    // rebuild will pick the item up.
    showCheckBox(*item, showCheckBoxes_);
    if (!addressesStale_) indexAddress(item);
}

void TSkTreeEx::indexAddress(const TreeExItem* item) const {
    const QString key = codec::lower(item->address);
    // With duplicate addresses, the earliest item added keeps the key.
    if (!byAddress_.contains(key)) byAddress_.insert(key, const_cast<TreeExItem*>(item));  // the first wins
}

TreeExItem* TSkTreeEx::withAddress(const QTreeWidgetItem* item) {
    // Items of another type, and items without an address, count as none.
    if (!item || item->type() != TreeExItem::kType)
        return nullptr;
    auto* ours = static_cast<TreeExItem*>(const_cast<QTreeWidgetItem*>(item));
    return ours->address.isEmpty() ? nullptr : ours;
}

void TSkTreeEx::showCheckBox(TreeExItem& item, bool on) {
    if (on) {
        item.setFlags(item.flags() | Qt::ItemIsUserCheckable);
        // Showing the box restores the check saved in checked.
        item.setCheckState(0, item.checked ? Qt::Checked : Qt::Unchecked);
        return;
    }
    item.setFlags(item.flags() & ~Qt::ItemIsUserCheckable);
    // An item that never showed its box gets no check data at all.
    if (!item.data(0, Qt::CheckStateRole).isValid())
        return;
    // The box's state is saved before its data is removed, so hiding and showing the boxes keeps
    // each check.
    item.checked = item.checkState(0) == Qt::Checked;
    item.setData(0, Qt::CheckStateRole, QVariant());
}

QTreeWidgetItem* TSkTreeEx::FindNode(const QString& address) const {
    if (addressesStale_) {
        byAddress_.clear();
        // The rebuild walks items_ in file order, so the first item with an address still wins.
        forEachAddressed([this](const TreeExItem& item) { indexAddress(&item); });
        addressesStale_ = false;
    }
    return byAddress_.value(codec::lower(address));
}

QString TSkTreeEx::AddressOf(const QTreeWidgetItem* item) const {
    const TreeExItem* ours = withAddress(item);
    return ours ? ours->address : QString();
}

QString TSkTreeEx::SelectedAddress() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : AddressOf(selected.first());
}

QString TSkTreeEx::ChosenAction() const {
    const QString address = SelectedAddress();
    return address.isEmpty() ? QString() : InsertIntoAction(actionText, address, true);
}

void TSkTreeEx::FocusItem(QTreeWidgetItem* item) {
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    scrollToItem(item);
    setCurrentItem(item);
}

void TSkTreeEx::focusNeighbour(QTreeWidgetItem* (QTreeWidget::*neighbour)(const QTreeWidgetItem*) const) {
    QTreeWidgetItem* focused = currentItem();
    // Nothing happens without a current item or at either end of the visible items.
    QTreeWidgetItem* next = focused ? (this->*neighbour)(focused) : nullptr;
    if (!next)
        return;
    // Without this, stepping onto a section would open it, and the next step would go into its
    // children.
    autoExpand_ = false;
    FocusItem(next);
    autoExpand_ = true;
}

void TSkTreeEx::SelectPrev() { focusNeighbour(&QTreeWidget::itemAbove); }
void TSkTreeEx::SelectNext() { focusNeighbour(&QTreeWidget::itemBelow); }

// Opening a top-level branch closes every other branch first.
void TSkTreeEx::oneOpenBranch(QTreeWidgetItem* expanded) {
    // collapsing_ is needed because reopening the branch emits itemExpanded again and would
    // re-enter this method; opening a nested branch never closes others.
    if (collapsing_ || expanded->parent())
        return;
    collapsing_ = true;
    // Updates are off so the collapse and reopen show as one repaint; collapseAll also closes the
    // nested branches of the reopened one.
    setUpdatesEnabled(false);
    collapseAll();
    expanded->setExpanded(true);
    setUpdatesEnabled(true);
    collapsing_ = false;
}

void TSkTreeEx::SetShowCheckBoxes(bool on) {
    showCheckBoxes_ = on;
    forEachAddressed([this, on](TreeExItem& item) { showCheckBox(item, on); });
}

bool TSkTreeEx::HasCheckBox(const QTreeWidgetItem* item) const { return showCheckBoxes_ && withAddress(item); }

bool TSkTreeEx::IsChecked(const QTreeWidgetItem* item) const {
    const TreeExItem* ours = withAddress(item);
    if (!ours)
        return false;
    // While boxes show, the box's state counts; while they are hidden, the saved flag counts.
    return showCheckBoxes_ ? item->checkState(0) == Qt::Checked : ours->checked;
}

void TSkTreeEx::setChecked(TreeExItem& item, bool checked) {
    item.checked = checked;
    if (showCheckBoxes_)
        item.setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TSkTreeEx::SetItemChecked(bool checked) {
    // Acts only when boxes are shown and the current item has an address.
    if (HasCheckBox(currentItem()))
        setChecked(*withAddress(currentItem()), checked);
}

void TSkTreeEx::ToggleItemChecked() {
    if (HasCheckBox(currentItem()))
        SetItemChecked(!IsChecked(currentItem()));
}

void TSkTreeEx::CheckAll() {
    // While boxes are hidden, CheckAll and UncheckAll change no saved flag.
    if (showCheckBoxes_)
        forEachAddressed([this](TreeExItem& item) { setChecked(item, true); });
}

void TSkTreeEx::UncheckAll() {
    if (showCheckBoxes_)
        forEachAddressed([this](TreeExItem& item) { setChecked(item, false); });
}

void TSkTreeEx::SetBorder(bool on) { setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame); }

void TSkTreeEx::SetColours(const TreeColours& colours) {
    colours_ = colours;
    theme::setOwnStyleSheet(this, colours_.styleSheet());
}

void TSkTreeEx::SyncToPage(const QString& address) {
    // The focus moves only when the page's address differs from the current item's; an unknown
    // address clears the focus.
    if (!sameAddress(AddressOf(currentItem()), address))
        FocusItem(FindNode(address));
}

void TSkTreeEx::GoToAddress(const QString& address) {
    // Unlike SyncToPage, this always moves, and it takes keyboard focus first.
    setFocus();
    FocusItem(FindNode(address));
}

QString TSkTreeEx::FocusedCaption() const { return currentItem() ? currentItem()->text(0) : QString(); }

// Space belongs to the engine's key handler, which checks the focused item; the
// view's own Space handling would check it a second time.
void TSkTreeEx::keyPressEvent(QKeyEvent* event) {
    // keyDown fires for every key before the view sees it, Space included.
    emit keyDown(event->key());
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TSkTreeEx::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // Acts on the current item, not on the item under the pointer.
    ToggleItemChecked();
}

}  // namespace zv
