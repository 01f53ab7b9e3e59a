#pragma once
// The contents tree of a course: nodes from a tree list file, each with an
// address (a page below the program folder) put into the tree's action when the
// learner picks the node; pictures per node, a history of the last 20 choices,
// "next" and "previous" buttons kept in step, and an open block that keeps the
// whole tree expanded.
#include "engine/ActionTargets.h"
#include "engine/InputTargets.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QTreeWidget>
#include <optional>
#include <vector>

class QAbstractButton;

namespace zv {

// ---- shared by both trees ---------------------------------------------------------

// One line of a tree list file: every leading tab or blank is one level. The
// text is a view into the line, which must outlive it.
struct TreeListLine {
    int level = 0;
    QStringView text;
};
TreeListLine SplitTreeListLine(const QString& line);

// Where the nodes of a tree list file go, line by line.
class TreeLevels {
public:
    // Lines nested this deep or deeper are more than a window can show: the
    // trees leave them out and say so once.
    static constexpr int kMaxLevel = 100;

    // The parent of a node of `level` (nullptr: top level); none when the line
    // lies more than one level below the previous node, which then takes the
    // line's data instead of a new node being added.
    std::optional<QTreeWidgetItem*> parentFor(int level);
    // The node just added for the level last asked about.
    void placed(QTreeWidgetItem* node);
    QTreeWidgetItem* previous() const { return path_.empty() ? nullptr : path_.back(); }

private:
    std::vector<QTreeWidgetItem*> path_;  // the previous node and its ancestors, top first
    size_t placedDepth_ = 0;
};

inline const QString kMsgTreeTooDeep = QStringLiteral(
    "Файл списка %1: строки с вложенностью больше %2 уровней не показаны");

int depthOf(const QTreeWidgetItem* item);

// The colours a description may give a tree. They go into the tree's own style
// sheet, which wins over the theme's rules for trees.
struct TreeColours {
    std::optional<QColor> background;
    std::optional<QColor> text;
    std::optional<QColor> selectedBackground;
    std::optional<QColor> selectedText;
    std::optional<QColor> hover;
    std::optional<QColor> scrollBars;
    QString styleSheet() const;
};

// ---- TSkTree ------------------------------------------------------------------------

// A node of the tree: the caption is the item's text; the address and the
// picture are kept in the node itself, so a tree of 100,000 nodes needs no
// table from node to record and no item data per node.
class TreeNode : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;
    TreeNode() : QTreeWidgetItem(kType) {}
    explicit TreeNode(QTreeWidgetItem* parent) : QTreeWidgetItem(parent, kType) {}
    explicit TreeNode(QTreeWidget* tree) : QTreeWidgetItem(tree, kType) {}

    QString address;
    int picture = -1;  // index in the tree's pictures; none when negative
};

class TSkTree : public QTreeWidget,
                public ActionHolder,
                public VisibilityToggle,
                public ValueChoice,
                public PageTree,
                public SelectionHistory,
                public TreeCommands {
    Q_OBJECT
public:
    static constexpr int kHistoryLimit = 20;

    explicit TSkTree(QWidget* parent);
    ~TSkTree() override;

    QString actionText;
    QString Action() const override { return actionText; }
    // The action with the chosen node's address put in; empty without one.
    QString ChosenAction() const override;

    // A missing file leaves the tree empty after the archive's message; a picture
    // that cannot be read throws PictureError (nodes read so far stay).
    void LoadTreeFile(const QString& name);
    void LoadTreeLines(const QStringList& lines);
    TreeNode* AddNode(QTreeWidgetItem* parent, const QString& caption, const QString& address);
    void ClearTree();
    QString FileName() const { return fileName_; }
    // The picture's index in the tree's pictures, each name read once; negative
    // when the picture was refused.
    int NodeImageIndex(const QString& name);
    int PictureCount() const { return static_cast<int>(pictures_.size()); }
    int NodeImage(const QTreeWidgetItem* node) const;

    QTreeWidgetItem* FindNode(const QString& address) const;
    QTreeWidgetItem* SelectedNode() const;
    QString SelectedAddress() const override;
    QString AddressOf(const QTreeWidgetItem* node) const;
    // From code: records in the history but raises nothing.
    void Select(QTreeWidgetItem* node);
    void SelectFirst();
    void SelectPrev() override;
    void SelectNext() override;

    QTreeWidgetItem* HistoryNode(int n) const;
    void GoHistory(int n) override;
    void HistoryBack() override { GoHistory(historyPosition_ + 1); }
    void HistoryForward() override { GoHistory(historyPosition_ - 1); }
    int HistoryPosition() const override { return historyPosition_; }
    int HistoryCount() const override { return static_cast<int>(history_.size()); }
    QString HistoryCaption(int n) const override;
    bool HasHistoryNode(int n) const override { return HistoryNode(n) != nullptr; }
    bool IsHistoryNodeSelected(int n) const override;

    void SetNextButton(QAbstractButton* button);
    void SetPrevButton(QAbstractButton* button);
    void UpdateNavButtons();

    void SetOpenBlock(bool on);
    bool OpenBlock() const { return openBlock_; }
    void ToggleVisible() override;
    void SetBorder(bool on);

    void SetSelectedColor(const QColor& color);
    QColor SelectedColor() const { return selectedColor_; }
    // The font of the chosen node and its colour.
    QFont selectedFont;
    QColor selectedFontColor = Qt::white;
    void SetColours(const TreeColours& colours);
    TreeColours Colours() const { return colours_; }

    // PageTree and TreeCommands.
    void SyncToPage(const QString& address) override;
    void GoToAddress(const QString& address) override;
    void ExpandEverything() override;
    void CollapseEverything() override;
    QString SelectedCaption() const override;
    int SelectedAbsoluteIndex() const override;

signals:
    // The learner picked a node (click, key release, next/previous, history):
    // the engine raises the action for the chosen node.
    void picked();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct HistoryEntry {
        QString caption;
        TreeNode* node;
        quint64 filling;  // the node is gone once the tree was cleared after this filling
    };
    void followSelection();
    void pickNeighbour(QTreeWidgetItem* (QTreeWidget::*neighbour)(const QTreeWidgetItem*) const);
    void setPicture(TreeNode* node, const QString& pictureName);
    TreeNode* addNode(TreeNode* node, const QString& caption, QString address);
    void indexAddress(const TreeNode* node) const;
    void toggleExpanded(QTreeWidgetItem* node);

    std::vector<QIcon> pictures_;
    QHash<QString, int> pictureIndex_;  // lower-cased, trimmed name -> index
    std::vector<TreeNode*> nodes_;  // in the order they were added: FindNode takes the first
    quint64 filling_ = 0;           // counts the clearings of the tree
    // Lower-cased address -> the first node that carries it; rebuilt on demand
    // after an address changed.
    mutable QHash<QString, const TreeNode*> byAddress_;
    mutable bool addressesStale_ = false;
    std::optional<QPoint> savedPlace_;
    bool openBlock_ = false;
    int historyPosition_ = 0;
    bool recording_ = true;
    QList<HistoryEntry> history_;  // newest first
    QString fileName_;
    QPointer<QAbstractButton> nextButton_;
    QPointer<QAbstractButton> prevButton_;
    QColor selectedColor_;
    TreeColours colours_;
};

}  // namespace zv
