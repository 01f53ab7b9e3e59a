/*
 * Wraps an HtmlViewer in a white, margin-free widget and keeps its scroll bars in step. Every
 * load, position change or bar-rule change ends in SyncScrollBars, which pushes the stored allow
 * flags and the theme-sampled colours to the viewer. The colours come from rendering a throwaway
 * Qt scroll bar, and they are sampled again whenever the style or palette changes. An Alt+E press
 * in the viewer hands the current file to an editor.
 */
#include "controls/HtmlEx.h"

#include "archive/Paths.h"
#include "platform/core/Settings.h"
#include "platform/html/Shell.h"

#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zv {

// The theme styles Qt's scroll bars; a bar drawn off screen gives its colours,
// so the page's bars look like every other bar of the program.
THtmlEx::BarColours THtmlEx::ThemeBarColours(QWidget* owner, const QColor& background) {
    // A handle over the upper half of the groove: the handle is sampled in the
    // upper quarter, the track in the lower one.
    QScrollBar bar(Qt::Vertical, owner);
    bar.setRange(0, 100);
    bar.setPageStep(100);
    bar.resize(bar.sizeHint().width(), 200);
    bar.ensurePolished();
    QImage image(bar.size(), QImage::Format_ARGB32);
    // The image is filled with the page background first, so a translucent track is sampled as it
    // would blend on screen.
    image.fill(background);
    bar.render(&image, {}, {}, QWidget::DrawChildren);
    const int middle = image.width() / 2;
    return {image.pixelColor(middle, image.height() * 3 / 4), image.pixelColor(middle, image.height() / 4)};
}

THtmlEx::THtmlEx(QWidget* parent) : QWidget(parent), viewer_(new HtmlViewer(this)) {
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewer_);
    viewer_->onKey = [this](QKeyEvent* event) { return ViewerKey(event); };
    // Sampled against white to match the palette set above; changeEvent samples again later
    // against the current window colour.
    barColours_ = ThemeBarColours(this, Qt::white);
    SyncScrollBars();
}

void THtmlEx::LoadFile(const QString& name) {
    // The bars are synced again only when the load succeeded; after a failed load the page and the
    // bars stay as they were.
    if (viewer_->loadFile(name)) SyncScrollBars();
}

void THtmlEx::LoadLines(const QStringList& lines) {
    viewer_->loadHtml(lines.join(u'\n'));
    SyncScrollBars();
}

void THtmlEx::LoadText(const QString& text) {
    viewer_->loadHtml(text, ProgramFolder());
    SyncScrollBars();
}

void THtmlEx::ShowCentered(const QString& html, const QString& align) {
    // Example: ShowCentered("<b>Hi</b>", "") loads three lines: the full-size table with a div
    // opened with align="center", then the html itself, then the closing tags.
    LoadLines({QStringLiteral("<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div align=\"") +
                   (align.isEmpty() ? QStringLiteral("center") : align) + QStringLiteral("\">"),
               html, QStringLiteral("</div></td></tr></table>")});
}

void THtmlEx::SetPosition(int position) {
    viewer_->setPosition(position);
    SyncScrollBars();
}

void THtmlEx::SetHorzPosition(int position) {
    viewer_->setHorizontalPosition(position);
    SyncScrollBars();
}

void THtmlEx::SetHorzBarAllowed(bool allowed) {
    horzBarAllowed_ = allowed;
    SyncScrollBars();
}

void THtmlEx::SetVertBarAllowed(bool allowed) {
    vertBarAllowed_ = allowed;
    SyncScrollBars();
}

void THtmlEx::SyncScrollBars() {
    viewer_->setScrollBarColors(barColours_.track, barColours_.thumb);
    viewer_->setScrollBarsAllowed(horzBarAllowed_, vertBarAllowed_);
}

void THtmlEx::OpenInEditor() {
    const QString folder = ProgramFolder();
    // The program folder's first character is taken as its drive letter; an empty folder skips
    // this check.
    if (!folder.isEmpty() && DriveKindOf(folder[0]) == DriveKind::CdRom) return;
    const settings::Key key(kEditorKey);
    // An editor named in the settings is launched with the current file under the "open" verb;
    // otherwise the current file itself is passed with the "edit" verb and no arguments.
    if (key.contains(kEditorValue))
        ShellOpen(key.read(kEditorValue), viewer_->currentFile(), QStringLiteral("open"));
    else
        ShellOpen(viewer_->currentFile(), {}, QStringLiteral("edit"));
}

bool THtmlEx::ViewerKey(QKeyEvent* event) {
    // Once per press: the release of the same chord does nothing.
    if (event->type() == QEvent::KeyPress && event->key() == Qt::Key_E && event->modifiers() == Qt::AltModifier) {
        OpenInEditor();
        return true;
    }
    return false;
}

void THtmlEx::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only style and palette changes can alter the sampled bar colours; any other change event
    // stops after the base handler.
    if (event->type() != QEvent::StyleChange && event->type() != QEvent::PaletteChange) return;
    // Sampled against the current window colour, not white, so a changed palette shows in the
    // bars.
    barColours_ = ThemeBarColours(this, palette().color(QPalette::Window));
    SyncScrollBars();
}

}  // namespace zv
