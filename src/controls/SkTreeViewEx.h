#pragma once
// A tree with check boxes, filled from a tree list file: only items with an
// address can be checked and picked, and only one top-level branch is open at a
// time. Every change of the selection raises the tree's action for the new item.
#include "controls/SkTreeView.h"

#include <QHash>
#include <QTreeWidget>
#include <vector>

namespace zv {

// An item of the tree: one with an address can be checked and picked; the
// address and the check kept while boxes are hidden live in the item itself.
class TreeExItem : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 2;
    TreeExItem() : QTreeWidgetItem(kType) {}
    explicit TreeExItem(QTreeWidgetItem* parent) : QTreeWidgetItem(parent, kType) {}

    QString address;
    bool checked = false;  // kept here while check boxes are not shown
};

class TSkTreeEx : public QTreeWidget,
                  public ActionHolder,
                  public VisibilityToggle,
                  public ValueChoice,
                  public PageTree,
                  public TreeExCommands {
    Q_OBJECT
public:
    explicit TSkTreeEx(QWidget* parent);
    ~TSkTreeEx() override;

    QString actionText;
    QString Action() const override { return actionText; }
    // The action with the selected item's address put in; empty without one.
    QString ChosenAction() const override;

    // A missing file leaves the tree empty after the archive's message.
    void LoadTreeFile(const QString& name);

    QTreeWidgetItem* FindNode(const QString& address) const;
    QString AddressOf(const QTreeWidgetItem* item) const;
    // Empty unless an item is selected and has an address.
    QString SelectedAddress() const override;
    QTreeWidgetItem* FocusedItem() const { return currentItem(); }
    // Scrolls the item into view and focuses (selects) it; none clears the focus.
    void FocusItem(QTreeWidgetItem* item);
    void SelectPrev() override;
    void SelectNext() override;

    // Whether items with an address show their check box (the platform's tree
    // shows none until told).
    void SetShowCheckBoxes(bool on);
    bool ShowCheckBoxes() const { return showCheckBoxes_; }
    bool HasCheckBox(const QTreeWidgetItem* item) const;
    bool IsChecked(const QTreeWidgetItem* item) const;
    void SetItemChecked(bool checked);
    void ToggleItemChecked() override;
    void CheckAll() override;
    void UncheckAll() override;

    void ToggleVisible() override { setVisible(isHidden()); }
    void SetBorder(bool on);
    void SetColours(const TreeColours& colours);
    TreeColours Colours() const { return colours_; }

    // PageTree and TreeExCommands.
    void SyncToPage(const QString& address) override;
    void GoToAddress(const QString& address) override;
    QString FocusedCaption() const override;

signals:
    void itemPicked();                            // a click: ControlClick
    void selectionMoved(QTreeWidgetItem* item);   // TreeExSelected
    void keyDown(int key);                        // ControlKey (Space checks)

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static TreeExItem* withAddress(const QTreeWidgetItem* item);
    void setAddress(TreeExItem* item, QString address);
    void indexAddress(const TreeExItem* item) const;
    void showCheckBox(TreeExItem& item, bool on);
    void setChecked(TreeExItem& item, bool checked);
    void oneOpenBranch(QTreeWidgetItem* expanded);
    void focusNeighbour(QTreeWidgetItem* (QTreeWidget::*neighbour)(const QTreeWidgetItem*) const);
    // Calls `work` for every item with an address, in file order.
    template <typename Work>
    void forEachAddressed(Work work) const {
        for (TreeExItem* item : items_)
            if (!item->address.isEmpty()) work(*item);
    }

    std::vector<TreeExItem*> items_;  // in file order: FindNode takes the first
    // Lower-cased address -> the first item that carries it; rebuilt on demand.
    mutable QHash<QString, TreeExItem*> byAddress_;
    mutable bool addressesStale_ = false;
    bool showCheckBoxes_ = false;
    bool autoExpand_ = true;
    bool collapsing_ = false;
    TreeColours colours_;
};

}  // namespace zv
