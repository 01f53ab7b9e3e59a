/*
 * Implements the desktop side of Services: message and question boxes are modal TTeMessageBox
 * dialogs over the active window, and file choices go through Qt's file dialogs. A TTeMessageBox
 * builds an icon and text row above a row of themed buttons, and each button ends exec() with
 * Accepted or Rejected. File filters are turned from the pipe-separated form into Qt's form by
 * qtFileFilter. Chosen paths come back in program (Windows) form through fs::toWindows, and a
 * drive-letter suggestion goes in through fs::toHost.
 */
#include "platform/theme/GuiServices.h"

#include "platform/core/FileSystem.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/TeForm.h"
#include "platform/theme/ThemeScope.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

namespace zv {
namespace {

// A round badge with "i" or "?" in the accent colour.
QPixmap badge(MessageKind kind) {
    // 80x80 device pixels at ratio 2 draw as a 40x40 logical badge; the circle from 2 to 38 leaves
    // a 2-pixel margin on each side.
    QPixmap pm(40 * 2, 40 * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kind == MessageKind::Question ? "#2d6cdf" : "#3b82c4"));
    p.drawEllipse(QRectF(2, 2, 36, 36));
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 36, 36), Qt::AlignCenter, kind == MessageKind::Question ? "?" : "i");
    return pm;
}

// Null when no window of the program is active, and the dialog is then a top-level window of its
// own.
QWidget* dialogParent() { return QApplication::activeWindow(); }

}  // namespace

TTeMessageBox::TTeMessageBox(QWidget* parent, const QString& text, MessageKind kind, bool defaultYes)
    : QDialog(parent) {
    setAttribute(Qt::WA_StyledBackground);
    // The skinned frame gets only a close icon and a fixed size.
    auto* frame = new TTeForm(this);
    frame->setBorderIcons(BorderIcon::Close);
    frame->setSizeable(false);
    // The application's display name is the title; a fixed caption is used when that name is
    // empty.
    setWindowTitle(QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Сообщение")
                                                                     : QApplication::applicationDisplayName());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    auto* icon = new QLabel(this);
    icon->setPixmap(badge(kind));
    icon->setAlignment(Qt::AlignTop);
    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("messageText"));
    // Plain text, so markup in a program message is shown literally rather than rendered.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    // Long messages wrap between 260 and 520 pixels instead of widening the dialog without limit.
    message->setMinimumWidth(260);
    message->setMaximumWidth(520);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(message, 1);
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Only the default button gets the "primary" theme object, auto-default and the focus, so
    // Enter triggers exactly that one.
    auto addButton = [&](const QString& caption, int result, bool isDefault) {
        auto* b = new TTeButton(this);
        b->setText(caption);
        b->setMinimumWidth(96);
        if (isDefault) setThemeObject(b, QStringLiteral("primary"));
        b->setDefault(isDefault);
        b->setAutoDefault(isDefault);
        // done(result) ends exec() with this button's result; closing the dialog another way
        // rejects it.
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons->addWidget(b);
        if (isDefault) b->setFocus();
    };
    // With defaultYes false the second button is the default, so Enter returns Rejected and
    // showQuestionBox answers false.
    if (kind == MessageKind::Question) {
        addButton(QStringLiteral("Да"), QDialog::Accepted, defaultYes);
        addButton(QStringLiteral("Нет"), QDialog::Rejected, !defaultYes);
    } else {
        addButton(QStringLiteral("OK"), QDialog::Accepted, true);
    }
    column->addLayout(buttons);
}

// The frame's border comes from the theme; a dialog paints only a background itself.
void TTeMessageBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    // When the theme paints no box, the style's widget primitive draws the background, which
    // WA_StyledBackground lets a style sheet fill.
    if (!theme::paintThemedBox(this, p)) style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void GuiServices::showMessageBox(const QString& text) {
    TTeMessageBox box(dialogParent(), text, MessageKind::Information, true);
    box.exec();
}

bool GuiServices::showQuestionBox(const QString& text, bool defaultYes) {
    TTeMessageBox box(dialogParent(), text, MessageKind::Question, defaultYes);
    // Only the Accepted button counts as yes; closing the box is a no.
    return box.exec() == QDialog::Accepted;
}

// Fields are read in pairs. "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*.*)". An
// unpaired trailing caption is dropped, so "A|*.a|B" gives "A (*.a)".
QString qtFileFilter(const QString& filter) {
    if (!filter.contains(u'|')) return filter;
    const QStringList parts = filter.split(u'|');
    QStringList qt;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        if (patterns.isEmpty()) continue;  // Qt would show a filter that matches nothing
        patterns.replace(u';', u' ');
        qt << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return qt.join(QStringLiteral(";;"));
}

QString GuiServices::chooseOpenFile(const QString& filter) {
    const QString chosen =
        QFileDialog::getOpenFileName(dialogParent(), QStringLiteral("Открыть файл"), QString(), qtFileFilter(filter));
    // An empty string means the dialog was cancelled.
    return chosen.isEmpty() ? QString() : fs::toWindows(chosen);
}

QString GuiServices::chooseSaveFile(const QString& filter, const QString& suggested) {
    // A name with a drive letter, such as "C:\x.txt", is turned into a host path first; any other
    // suggestion is passed as it is.
    const QString start = suggested.size() > 1 && suggested[1] == u':' ? fs::toHost(suggested) : suggested;
    const QString chosen =
        QFileDialog::getSaveFileName(dialogParent(), QStringLiteral("Сохранить файл"), start, qtFileFilter(filter));
    return chosen.isEmpty() ? QString() : fs::toWindows(chosen);
}

}  // namespace zv
