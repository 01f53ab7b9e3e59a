#pragma once
// The `list_img` control: a strip of thumbnails with arrow pictures at both
// ends, written as a one-row HTML table into an embedded view every time the
// choice changes. Choosing an item (thumbnail, arrow, arrow key, bound button)
// raises the strip's action with the item's target.
#include "engine/Action.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <vector>

class QAbstractButton;

namespace zv {

class StripView;

class TListImg : public QWidget {
    Q_OBJECT
public:
    explicit TListImg(QWidget* parent);

    struct Item {
        QString target;   // resolved and lower-cased; empty: a bare picture
        QString picture;  // the same
        QString hint;
    };

    QString actionPrefix;
    ActionCallback OnAction;
    QString nextPicture, nextEndPicture, prevPicture, prevEndPicture;
    bool centered = false;
    int leftMargin = 0, topMargin = 1, rightMargin = 0;

    // "picture=target;hint" lines, through the archive or beside the program.
    void LoadList(const QString& file);
    void SetItems(std::vector<Item> items);
    void SelectIndex(int index);
    // Searched from the last item; an unknown name changes nothing.
    void SelectTarget(const QString& target);
    // The common end of every choice: "next", "prev" or an item's target.
    void RaiseItem(const QString& text);
    void BindNextButton(QAbstractButton* button);
    void BindPrevButton(QAbstractButton* button);
    void SetBackground(const QColor& colour);
    void SetScrollAllowed(bool allowed);

    // The page the strip shows now, as lines.
    QStringList BuildLines() const;
    const std::vector<Item>& Items() const { return items_; }
    int CurrentIndex() const { return currentIndex_; }
    QString CurrentTarget() const { return currentTarget_; }
    StripView* View() const { return view_; }

private:
    void draw();
    void updateButtons();
    void step(int by);
    void hover(const QString& target);

    StripView* view_;
    std::vector<Item> items_;
    int currentIndex_ = 0;
    QString currentTarget_;
    QPointer<QAbstractButton> nextButton_, prevButton_;
};

// The items of a list file's bytes: names resolved against `folder` and lower-cased.
std::vector<TListImg::Item> ReadImageList(const QByteArray& bytes, const QString& folder);

}  // namespace zv
