/*
 * Builds a one-column tree from indented "caption;address;picture" lines, with TreeLevels turning
 * each line's indent into a parent and TreeColours turning colours into a style sheet. TSkTree
 * keeps its nodes in nodes_ and a lower-cased address index, rebuilt lazily once an address
 * changes after indexing; FindNode, SyncToPage and GoToAddress select through it. Each selection
 * change feeds a history of up to kHistoryLimit entries and updates the previous and next buttons.
 * Entries are stamped with the fill count filling_, so entries from an earlier file lead nowhere.
 * A delegate paints the selected node in the tree's own font and colour.
 */
#include "controls/SkTreeView.h"

#include "archive/Readers.h"
#include "archive/Values.h"
#include "controls/ControlHelpers.h"
#include "platform/core/Codec.h"
#include "platform/core/Services.h"
#include "platform/theme/Layout.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/ThemeScope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

namespace zv {

// ---- shared by both trees ---------------------------------------------------------

TreeListLine SplitTreeListLine(const QString& line) {
    // Tabs and spaces count alike, one level each: "\t  Intro;a.htm" gives level 3 and text
    // "Intro;a.htm". The text is a view into `line`, which must outlive it.
    qsizetype level = 0;
    while (level < line.size() && (line[level] == u'\t' || line[level] == u' '))
        ++level;
    return {static_cast<int>(level), QStringView(line).mid(level)};
}

int depthOf(const QTreeWidgetItem* item) {
    int depth = 0;
    for (const QTreeWidgetItem* up = item ? item->parent() : nullptr; up; up = up->parent())
        ++depth;
    return depth;
}

// The path from the top to the previous node answers every level at once: a
// node of level L is a child of the path's node at depth L - 1.
std::optional<QTreeWidgetItem*> TreeLevels::parentFor(int level) {
    const size_t wanted = static_cast<size_t>(std::max(level, 0));
    // The first node always goes at the top, whatever its level.
    if (path_.empty()) {
        placedDepth_ = 0;
        return nullptr;
    }
    // A level more than one below the previous node's depth has no parent: with path [A, B], level
    // 2 gives B, level 0 gives the top and level 3 gives nullopt.
    if (wanted > path_.size())
        return std::nullopt;
    placedDepth_ = wanted;
    return wanted == 0 ? nullptr : path_[wanted - 1];
}

void TreeLevels::placed(QTreeWidgetItem* node) {
    // Cuts the path to the depth parentFor chose and appends the node, so the path stays the chain
    // of ancestors of the last node; parentFor must be called first.
    path_.resize(placedDepth_);
    path_.push_back(node);
}

QString TreeColours::styleSheet() const {
    // Only set colours become properties; a selector with none yields no rule at all.
    const auto rule = [](const QString& selector, std::initializer_list<std::pair<const char*, const std::optional<QColor>*>> parts) {
        QString body;
        for (const auto& [property, colour] : parts)
            if (*colour)
                body += QStringLiteral("%1: %2; ").arg(QLatin1String(property), (*colour)->name());
        return body.isEmpty() ? QString() : selector + QStringLiteral(" { ") + body + QStringLiteral("}\n");
    };
    // With only `background` set, the result is "QTreeView { background: #rrggbb; }" followed by a
    // newline.
    return rule(QStringLiteral("QTreeView"), {{"background", &background}, {"color", &text}}) +
           rule(QStringLiteral("QTreeView::item:selected"),
                {{"background", &selectedBackground}, {"color", &selectedText}}) +
           rule(QStringLiteral("QTreeView::item:hover"), {{"background", &hover}}) +
           rule(QStringLiteral("QScrollBar"), {{"background", &scrollBars}});
}

// ---- TSkTree ------------------------------------------------------------------------

namespace {

// The chosen node in the tree's own colour and font, whatever the theme says;
// every other node as the style draws it.
class SelectedNodeDelegate : public QStyledItemDelegate {
public:
    explicit SelectedNodeDelegate(TSkTree& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!(option.state & QStyle::State_Selected))
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect iconRect = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
        painter->save();
        // The whole row rect takes SelectedColor, and the icon and text are drawn over it.
        painter->fillRect(opt.rect, tree_.SelectedColor());
        if (!opt.icon.isNull())
            opt.icon.paint(painter, iconRect, opt.decorationAlignment);
        painter->setFont(tree_.selectedFont);
        painter->setPen(tree_.selectedFontColor);
        const QString text = QFontMetrics(tree_.selectedFont).elidedText(opt.text, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
        painter->restore();
    }

    // Rows are high enough for either font.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem opt(option);
        opt.font = tree_.selectedFont;
        opt.fontMetrics = QFontMetrics(tree_.selectedFont);
        return size.expandedTo(QStyledItemDelegate::sizeHint(opt, index));
    }

private:
    TSkTree& tree_;
};

bool sameAddress(const QString& a, const QString& b) { return codec::lower(a) == codec::lower(b); }

}  // namespace

TSkTree::TSkTree(QWidget* parent) : QTreeWidget(parent) {
    setThemeObject(this, kDefaultThemeObject);
    layout::setAlign(this, Align::None);
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);  // our own double-click rule
    setFrameShape(QFrame::NoFrame);
    setIconSize(QSize(16, 16));
    setAttribute(Qt::WA_Hover);
    selectedFont = font();
    // selectedColor_ starts as the palette highlight until SetSelectedColor changes it.
    selectedColor_ = palette().color(QPalette::Highlight);
    setItemDelegate(new SelectedNodeDelegate(*this));
    // Every selection change, whether from the user or from Select, goes through followSelection:
    // history first, then the buttons.
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TSkTree::followSelection);
    connect(this, &QTreeWidget::itemClicked, this, &TSkTree::picked);
    // Expanding or collapsing changes which nodes are visible next to the chosen one.
    connect(this, &QTreeWidget::itemExpanded, this, &TSkTree::UpdateNavButtons);
    connect(this, &QTreeWidget::itemCollapsed, this, &TSkTree::UpdateNavButtons);
}

TSkTree::~TSkTree() {
    // Destroying the items must not record or reach the buttons any more.
    disconnect(this, &QTreeWidget::itemSelectionChanged, nullptr, nullptr);
    disconnect(this, &QTreeWidget::itemCollapsed, nullptr, nullptr);
}

void TSkTree::LoadTreeFile(const QString& name) {
    // ClearTree comes first, so the old file's nodes and address index are dropped and its history
    // entries go stale before the new lines arrive.
    ClearTree();
    fileName_ = name;
    LoadTreeLines(ReadMemberList(name));
}

// The nodes are made apart from the view and handed to it at once: one layout
// for the whole file, not one per line.
void TSkTree::LoadTreeLines(const QStringList& lines) {
    struct TopLevel {
        TSkTree& tree;
        QList<QTreeWidgetItem*> nodes;
        ~TopLevel() { tree.addTopLevelItems(nodes); }  // also what was read before a bad picture
    } top{*this, {}};
    TreeLevels levels;
    bool cut = false;
    for (const QString& line : lines) {
        const TreeListLine parsed = SplitTreeListLine(line);
        // Lines at kMaxLevel or deeper are skipped and reported once after the loop.
        if (parsed.level >= TreeLevels::kMaxLevel) {
            cut = true;
            continue;
        }
        // Fresh strings of their own length: parts of the line would keep the
        // whole line's buffer alive in every node.
        const QStringView text = parsed.text;  // the line's text after its level
        // Trace: "Intro;a.htm ;p.bmp" gives caption "Intro", address "a.htm" (trimmed) and picture
        // "p.bmp". With no ';' the whole text is the caption, and the address and picture are
        // empty.
        const qsizetype captionEnd = text.indexOf(u';');
        const QString caption = text.left(captionEnd).toString();
        const QStringView rest = captionEnd < 0 ? QStringView() : text.mid(captionEnd + 1);
        const qsizetype addressEnd = rest.indexOf(u';');
        QString address = rest.left(addressEnd).trimmed().toString();
        const QString picture = addressEnd < 0 ? QString() : rest.mid(addressEnd + 1).toString();
        const std::optional<QTreeWidgetItem*> parent = levels.parentFor(parsed.level);
        // A line too deep for its place makes no node. It replaces the address and picture of the
        // node levels.previous() returns, and the address index, built with the old address, is
        // marked stale.
        if (!parent) {
            auto* previous = static_cast<TreeNode*>(levels.previous());
            previous->address = std::move(address);
            addressesStale_ = true;
            setPicture(previous, picture);
            continue;
        }
        // Top-level nodes stay out of the view until the TopLevel guard adds them; children join
        // their parent at once.
        auto* node = *parent ? new TreeNode(*parent) : new TreeNode();
        if (!*parent) top.nodes.append(node);
        addNode(node, caption, std::move(address));
        levels.placed(node);
        setPicture(node, picture);
    }
    if (cut) services().message(kMsgTreeTooDeep.arg(fileName_).arg(TreeLevels::kMaxLevel));
    // With an open block the nodes must be in the view before expandAll; the list is emptied so
    // the guard does not add them twice.
    if (openBlock_) {
        addTopLevelItems(top.nodes);
        top.nodes.clear();
        expandAll();
    }
}

TreeNode* TSkTree::AddNode(QTreeWidgetItem* parent, const QString& caption, const QString& address) {
    // With no parent, the node becomes a top-level item of the view at once, unlike in
    // LoadTreeLines.
    return addNode(parent ? new TreeNode(parent) : new TreeNode(this), caption, address);
}

TreeNode* TSkTree::addNode(TreeNode* node, const QString& caption, QString address) {
    node->setText(0, caption);
    node->address = std::move(address);
    nodes_.push_back(node);
    // While the index is stale, new nodes wait for FindNode's rebuild.
    if (!addressesStale_) indexAddress(node);
    return node;
}

void TSkTree::indexAddress(const TreeNode* node) const {
    const QString key = codec::lower(node->address);
    // Of nodes sharing an address in any letter case, the one added first is found.
    if (!byAddress_.contains(key)) byAddress_.insert(key, node);  // the first wins
}

void TSkTree::ClearTree() {
    clear();
    // Raising the fill count makes HistoryNode return null for every entry recorded before.
    ++filling_;  // history entries of these nodes lead nowhere now
    // Cleared after clear() has deleted the items, so no pointer outlives its node.
    nodes_.clear();
    byAddress_.clear();
    addressesStale_ = false;
}

void TSkTree::setPicture(TreeNode* node, const QString& pictureName) {
    const int index = pictureName.trimmed().isEmpty() ? -1 : NodeImageIndex(pictureName);
    // Most nodes have no picture: they get no icon data at all.
    if (index >= 0 || node->picture >= 0)
        node->setIcon(0, index >= 0 ? pictures_[static_cast<size_t>(index)] : QIcon());
    // A value of -1 means no picture; NodeImage reports this index.
    node->picture = index;
}

int TSkTree::NodeImageIndex(const QString& name) {
    const QString key = codec::lower(name.trimmed());
    // Pictures are cached by trimmed, lower-cased name, and ClearTree keeps the cache. A picture
    // that fails to read is not cached, so it is read again the next time it is asked for.
    if (const auto found = pictureIndex_.constFind(key); found != pictureIndex_.constEnd())
        return *found;
    const QImage picture = ReadMemberBitmap(name.trimmed());
    if (picture.isNull())
        return -1;
    pictures_.emplace_back(QPixmap::fromImage(picture));
    // pictures_ only grows, so every index handed out stays valid.
    const int index = static_cast<int>(pictures_.size()) - 1;
    pictureIndex_.insert(key, index);
    return index;
}

namespace {

const TreeNode* asNode(const QTreeWidgetItem* item) {
    // Only items of TreeNode::kType carry an address and picture; any other item gives -1 or an
    // empty address.
    return item && item->type() == TreeNode::kType ? static_cast<const TreeNode*>(item) : nullptr;
}

}  // namespace

int TSkTree::NodeImage(const QTreeWidgetItem* node) const {
    const TreeNode* ours = asNode(node);
    return ours ? ours->picture : -1;
}

QTreeWidgetItem* TSkTree::FindNode(const QString& address) const {
    // Rebuilt from nodes_ in the order the nodes were added, so the first node still wins each
    // address.
    if (addressesStale_) {
        byAddress_.clear();
        for (const TreeNode* node : nodes_) indexAddress(node);
        addressesStale_ = false;
    }
    // An address that is not found gives null, which Select turns into no selection.
    return const_cast<TreeNode*>(byAddress_.value(codec::lower(address)));
}

QTreeWidgetItem* TSkTree::SelectedNode() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString TSkTree::AddressOf(const QTreeWidgetItem* node) const {
    const TreeNode* ours = asNode(node);
    return ours ? ours->address : QString();
}

QString TSkTree::SelectedAddress() const { return AddressOf(SelectedNode()); }

QString TSkTree::ChosenAction() const {
    const QString address = SelectedAddress();
    return address.isEmpty() ? QString() : InsertIntoAction(actionText, address, true);
}

void TSkTree::Select(QTreeWidgetItem* node) {
    if (!node) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    // Making the node current selects it and so runs followSelection.
    setCurrentItem(node);
    scrollToItem(node);
}

void TSkTree::SelectFirst() {
    if (topLevelItemCount() > 0)
        Select(topLevelItem(0));
}

void TSkTree::pickNeighbour(QTreeWidgetItem* (QTreeWidget::*neighbour)(const QTreeWidgetItem*) const) {
    QTreeWidgetItem* selected = SelectedNode();
    // itemAbove and itemBelow follow visible rows, so collapsed children are passed over. At
    // either end nothing is selected and nothing is emitted.
    QTreeWidgetItem* next = selected ? (this->*neighbour)(selected) : nullptr;
    if (!next)
        return;
    Select(next);
    emit picked();
}

void TSkTree::SelectPrev() { pickNeighbour(&QTreeWidget::itemAbove); }
void TSkTree::SelectNext() { pickNeighbour(&QTreeWidget::itemBelow); }

void TSkTree::followSelection() {
    // While recording, each new selection goes to the front, the position returns to 0, and the
    // oldest entry beyond kHistoryLimit drops off.
    if (recording_) {
        historyPosition_ = 0;
        if (QTreeWidgetItem* node = SelectedNode()) {
            // The entry keeps the current fill count; a node that is not a TreeNode is stored as
            // null.
            history_.prepend({node->text(0), const_cast<TreeNode*>(asNode(node)), filling_});
            if (history_.size() > kHistoryLimit)
                history_.removeLast();
        }
    }
    UpdateNavButtons();
}

QTreeWidgetItem* TSkTree::HistoryNode(int n) const {
    if (n < 0 || n >= history_.size())
        return nullptr;
    const HistoryEntry& entry = history_[n];
    // Entries from an earlier fill lead nowhere.
    return entry.filling == filling_ ? entry.node : nullptr;
}

QString TSkTree::HistoryCaption(int n) const { return n >= 0 && n < history_.size() ? history_[n].caption : QString(); }

bool TSkTree::IsHistoryNodeSelected(int n) const {
    QTreeWidgetItem* node = HistoryNode(n);
    return node && node == SelectedNode();
}

void TSkTree::GoHistory(int n) {
    // An entry whose node was removed leads nowhere: nothing happens.
    QTreeWidgetItem* node = topLevelItemCount() > 0 ? HistoryNode(n) : nullptr;
    if (!node)
        return;
    // The guard turns recording back on at every exit, so walking the history records no new
    // entry.
    struct Pause {
        bool& recording;
        ~Pause() { recording = true; }
    } pause{recording_};
    recording_ = false;
    // Set before Select, since followSelection leaves the position alone while recording is off.
    historyPosition_ = n;
    Select(node);
    emit picked();
}

void TSkTree::SetNextButton(QAbstractButton* button) { nextButton_ = button; }
void TSkTree::SetPrevButton(QAbstractButton* button) { prevButton_ = button; }

void TSkTree::UpdateNavButtons() {
    QTreeWidgetItem* selected = SelectedNode();
    if (!selected)
        return;
    if (nextButton_)
        nextButton_->setEnabled(itemBelow(selected) != nullptr);
    if (prevButton_)
        prevButton_->setEnabled(itemAbove(selected) != nullptr);
}

void TSkTree::SetOpenBlock(bool on) {
    openBlock_ = on;
    setUpdatesEnabled(false);
    // An open block shows every node expanded, without branch marks, and stops the user from
    // collapsing any.
    if (on)
        expandAll();
    setRootIsDecorated(!on);
    setItemsExpandable(!on);
    setUpdatesEnabled(true);
}

void TSkTree::ToggleVisible() { toggleVisibleKeepingPlace(this, savedPlace_); }

void TSkTree::SetBorder(bool on) { setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame); }

// The style fills the row's branch area with the palette's highlight, so the
// whole row takes the selected colour.
void TSkTree::SetSelectedColor(const QColor& color) {
    selectedColor_ = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, color);
    setPalette(colours);
    viewport()->update();
}

void TSkTree::SetColours(const TreeColours& colours) {
    colours_ = colours;
    theme::setOwnStyleSheet(this, colours_.styleSheet());
}

void TSkTree::SyncToPage(const QString& address) {
    // Nothing is selected again when the page already belongs to the chosen node, so no history
    // entry repeats; an unknown address clears the selection.
    if (!sameAddress(SelectedAddress(), address))
        Select(FindNode(address));
}

void TSkTree::GoToAddress(const QString& address) {
    // Focus moves to the tree even when the address is unknown and the selection is cleared.
    setFocus();
    Select(FindNode(address));
}

// Painting is held while the whole tree changes, so it is drawn once.
void TSkTree::ExpandEverything() {
    setUpdatesEnabled(false);
    expandAll();
    setUpdatesEnabled(true);
    // The chosen node is scrolled into view once every node is open.
    if (QTreeWidgetItem* selected = SelectedNode())
        scrollToItem(selected);
}

void TSkTree::CollapseEverything() {
    setUpdatesEnabled(false);
    collapseAll();
    setUpdatesEnabled(true);
}

QString TSkTree::SelectedCaption() const {
    const QTreeWidgetItem* selected = SelectedNode();
    return selected ? selected->text(0) : QString();
}

int TSkTree::SelectedAbsoluteIndex() const {
    const QTreeWidgetItem* selected = SelectedNode();
    int index = 0;
    // Counts every node in tree order, collapsed ones included: with top node A, its child A1,
    // then B, B has index 2. The result is -1 when nothing is selected.
    for (QTreeWidgetItemIterator it(const_cast<TSkTree*>(this)); *it; ++it, ++index)
        if (*it == selected)
            return index;
    return -1;
}

void TSkTree::keyReleaseEvent(QKeyEvent* event) {
    QTreeWidget::keyReleaseEvent(event);
    // Every key release emits picked, after the base has moved the selection.
    emit picked();
}

void TSkTree::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler is skipped, so a double click only opens or closes the chosen node.
    event->accept();
    if (QTreeWidgetItem* selected = SelectedNode())
        toggleExpanded(selected);
}

void TSkTree::toggleExpanded(QTreeWidgetItem* node) {
    setUpdatesEnabled(false);
    node->setExpanded(!node->isExpanded());
    setUpdatesEnabled(true);
}

}  // namespace zv
