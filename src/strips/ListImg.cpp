/*
 * Implements the list_img strip. ReadImageList turns a list file into items, and items_,
 * currentIndex_ and currentTarget_ hold the current choice. Every change redraws the whole strip
 * through BuildLines into the embedded StripView. Link clicks arrive through the view's OnAction,
 * arrow keys through onArrowKey, and bound buttons through their clicked signal. All of them end
 * in RaiseItem or step, which select the item, redraw, update the buttons' enabled state and call
 * OnAction with the target, prefixed when actionPrefix is set.
 */
#include "strips/ListImg.h"

#include "archive/Archive.h"
#include "archive/HtmlFrame.h"
#include "archive/Paths.h"
#include "archive/Readers.h"
#include "archive/Values.h"
#include "controls/SkLabel.h"  // before SkHtml.h, which keeps a pointer to one
#include "controls/SkHtml.h"
#include "platform/core/Codec.h"
#include "platform/theme/Layout.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace zv {

// The embedded view: arrow keys move along the strip instead of scrolling.
class StripView : public TSkHtml {
public:
    using TSkHtml::TSkHtml;
    std::function<bool(int key)> onArrowKey;

protected:
    // Only left and right key presses accepted by onArrowKey are consumed; all other keys, and
    // releases, go on to the base handler.
    bool ViewerKey(QKeyEvent* event) override {
        if (event->type() == QEvent::KeyPress && onArrowKey &&
            (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && onArrowKey(event->key()))
            return true;
        return TSkHtml::ViewerKey(event);
    }
};

TListImg::TListImg(QWidget* parent) : QWidget(parent), view_(new StripView(this)) {
    layout::setAlign(view_, Align::Client);
    view_->openPicturesInWindow = false;  // a thumbnail's target comes back as an action
    view_->OnAction = [this](const RHelpAction& record) { RaiseItem(record.action); };
    view_->onArrowKey = [this](int key) {
        // The handler returns true even at either end of the strip, so arrow keys never scroll the
        // view.
        step(key == Qt::Key_Right ? +1 : -1);
        if (view_->isVisible()) view_->setFocus();
        return true;
    };
    view_->Viewer()->setNoSelect(true);
    view_->SetHorzBarAllowed(true);
    view_->SetVertBarAllowed(false);
    connect(view_->Viewer(), &HtmlViewer::hotSpotCovered, this, &TListImg::hover);
}

std::vector<TListImg::Item> ReadImageList(const QByteArray& bytes, const QString& folder) {
    std::vector<TListImg::Item> items;
    // Each line reads "picture=target;hint". For example, "a.gif=page.htm;Intro" gives picture
    // "a.gif", target "page.htm" and hint "Intro". Blank lines are skipped, and an empty name
    // stays empty, so a line without a target becomes a bare picture.
    for (QString rest : SplitLines(codec::decode(bytes))) {
        if (rest.trimmed().isEmpty()) continue;
        const QString picture = SplitFirst(rest, QStringLiteral("="));
        const QString target = SplitFirst(rest, QStringLiteral(";"));
        const auto resolved = [&folder](const QString& name) {
            return name.isEmpty() ? QString() : codec::lower(ResolveRelativePath(name, folder));
        };
        items.push_back({resolved(target), resolved(picture), rest});
    }
    return items;
}

void TListImg::LoadList(const QString& file) {
    const QByteArray bytes = OpenMember(file)->data();
    // An empty or unreadable file leaves the current items as they were.
    if (!bytes.isEmpty()) SetItems(ReadImageList(bytes, ProgramFolder()));
}

void TListImg::SetItems(std::vector<Item> items) {
    items_ = std::move(items);
    // The choice goes back to the first index, but no target is marked, so no thumbnail gets the
    // red frame until something is selected.
    currentIndex_ = 0;
    currentTarget_.clear();
    draw();
    updateButtons();
}

QStringList TListImg::BuildLines() const {
    if (items_.empty()) return {};
    QStringList lines;
    if (centered) lines << QStringLiteral("<center>");
    lines << QStringLiteral("<table border=\"0\"><tr>");
    // With a single item, first and last are both true, so both end pictures apply.
    const bool first = currentIndex_ == 0;
    const bool last = currentIndex_ >= int(items_.size()) - 1;
    // The left arrow is drawn only when prevPicture is set. At the first item, a set
    // prevEndPicture replaces it with a picture that has no link.
    if (!prevPicture.isEmpty())
        lines << (first && !prevEndPicture.isEmpty()
                      ? QStringLiteral("<td><img src=\"%1\"></td>").arg(prevEndPicture)
                      : QStringLiteral("<td><a href=\"$prev\"><img src=\"%1\" Active></a></td>").arg(prevPicture));
    for (const Item& item : items_) {
        lines << QStringLiteral("<td>");
        const QString image = QStringLiteral("<img src=\"%1\">").arg(item.picture);
        // There are three kinds of cell: no target gives a bare image, the current target gets a
        // red frame without a link, and every other item gets a white frame with a link.
        if (item.target.isEmpty())
            lines << image;
        else if (item.target == currentTarget_)
            lines << QStringLiteral("<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                                    "bordercolor=\"#FF0000\"><tr><td>") +
                         image + QStringLiteral("</td></tr></table>");
        else
            lines << QStringLiteral("<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  "
                                    "bordercolor=\"#FFFFFF\"><tr><td><a href=\"%1\">")
                             .arg(item.target) +
                         image + QStringLiteral("</a></td></tr></table>");
        lines << QStringLiteral("</td>");
    }
    if (!nextPicture.isEmpty())
        lines << (last && !nextEndPicture.isEmpty()
                      ? QStringLiteral("<td><img src=\"%1\"></td>").arg(nextEndPicture)
                      : QStringLiteral("<td><a href=\"$next\"><img src=\"%1\" Active></a></td>").arg(nextPicture));
    lines << QStringLiteral("</tr></table>");
    if (centered) lines << QStringLiteral("</center>");
    AddHtmlHead(lines, QStringLiteral("Link=FFFFFF leftMargin=%1 topMargin=%2 rigthMargin=%3")
                           .arg(leftMargin)
                           .arg(topMargin)
                           .arg(rightMargin));
    AddHtmlTail(lines);
    return lines;
}

void TListImg::draw() {
    const QStringList lines = BuildLines();
    // With no items the view keeps whatever page it showed before.
    if (!lines.isEmpty()) view_->LoadText(lines.join(QStringLiteral("\r\n")));
}

void TListImg::SelectIndex(int index) {
    // An index out of range is ignored, so stepping past either end leaves the choice unchanged.
    if (index >= 0 && index < int(items_.size())) SelectTarget(items_[size_t(index)].target);
}

void TListImg::SelectTarget(const QString& target) {
    // The search runs from the end, so among duplicate targets the last one wins. An empty target,
    // passed for a bare picture, selects the last bare picture.
    for (int i = int(items_.size()) - 1; i >= 0; --i) {
        if (items_[size_t(i)].target != target) continue;
        currentTarget_ = target;
        currentIndex_ = i;
        // Redrawn where it was, so the strip does not jump.
        const int position = view_->HorzPosition();
        draw();
        updateButtons();
        view_->SetHorzPosition(position);
        return;
    }
}

void TListImg::RaiseItem(const QString& text) {
    QString target = text;
    // "next" and "prev" move by one. At either end SelectIndex changes nothing, and the current
    // target is raised again.
    if (text == QLatin1String("next") || text == QLatin1String("prev")) {
        SelectIndex(currentIndex_ + (text == QLatin1String("next") ? 1 : -1));
        target = currentTarget_;
    }
    // For example, prefix "show" and target "a.htm" give the action "show*a.htm".
    const QString action = actionPrefix.isEmpty() ? target : actionPrefix + u'*' + target;
    view_->setEnabled(false);
    SelectTarget(target);
    if (OnAction) OnAction(RHelpAction{action});
    view_->setEnabled(true);
    if (view_->isVisible()) view_->setFocus();
}

void TListImg::step(int by) {
    // The move happens first; RaiseItem then selects the same target again and raises the action,
    // so the strip is drawn twice per step.
    SelectIndex(currentIndex_ + by);
    RaiseItem(currentTarget_);
}

void TListImg::BindNextButton(QAbstractButton* button) {
    nextButton_ = button;
    connect(button, &QAbstractButton::clicked, this, [this] { step(+1); });
    updateButtons();
}

void TListImg::BindPrevButton(QAbstractButton* button) {
    prevButton_ = button;
    connect(button, &QAbstractButton::clicked, this, [this] { step(-1); });
    updateButtons();
}

void TListImg::updateButtons() {
    // The buttons follow currentIndex_. With no items, the next button is disabled because the
    // size minus one is -1.
    if (prevButton_) prevButton_->setEnabled(currentIndex_ != 0);
    if (nextButton_) nextButton_->setEnabled(currentIndex_ < int(items_.size()) - 1);
}

void TListImg::SetBackground(const QColor& colour) { view_->Viewer()->setDefaultBackground(colour); }
void TListImg::SetScrollAllowed(bool allowed) { view_->SetHorzBarAllowed(allowed); }

// The hint of the thumbnail under the mouse; none over the arrows or off the links.
void TListImg::hover(const QString& target) {
    QString hint;
    for (const Item& item : items_)
        if (!target.isEmpty() && item.target.compare(target, Qt::CaseInsensitive) == 0) hint = item.hint;
    view_->setToolTip(hint);
}

}  // namespace zv
