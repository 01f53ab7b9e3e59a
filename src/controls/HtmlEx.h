#pragma once
// The windowed HTML view every page of the course is shown in: one viewer
// filling it, the loading operations the program uses, positions, a centring
// wrapper for generated HTML, and the hand-over of the page to an editor.
//
// The scroll bars are the page's own, drawn in the theme's colours and shown
// only when the page overflows in a direction whose bar is allowed.
#include "platform/html/HtmlViewer.h"

#include <QStringList>
#include <QWidget>

class QKeyEvent;

namespace zv {

// The settings key (below the user's settings store) that may name an HTML editor.
inline const QString kEditorKey = QStringLiteral("\\Software\\Mirtel\\Tarvik");
inline const QString kEditorValue = QStringLiteral("EditHtml");

class THtmlEx : public QWidget {
    Q_OBJECT
public:
    explicit THtmlEx(QWidget* parent);

    HtmlViewer* Viewer() const { return viewer_; }

    // A page file (name#anchor scrolls to the anchor); a missing one is
    // reported and the page shown before stays.
    void LoadFile(const QString& name);
    // The lines joined as one page, with no base file.
    void LoadLines(const QStringList& lines);
    // A page whose relative references resolve against the program folder.
    void LoadText(const QString& text);
    // The html in the middle of a full-size table; an empty align is "center".
    void ShowCentered(const QString& html, const QString& align);

    int Position() const { return viewer_->position(); }
    void SetPosition(int position);
    int HorzPosition() const { return viewer_->horizontalPosition(); }
    void SetHorzPosition(int position);
    void SetHorzBarAllowed(bool allowed);
    void SetVertBarAllowed(bool allowed);
    bool HorzBarAllowed() const { return horzBarAllowed_; }
    bool VertBarAllowed() const { return vertBarAllowed_; }
    // Puts the bar rules and the theme's bar colours on the page.
    void SyncScrollBars();
    // Alt+E: the current page goes to the editor the settings name, or to the
    // desktop's editor; nothing when the course runs from a CD-ROM.
    void OpenInEditor();

protected:
    // Keys pressed in the viewer; true keeps the key from the page.
    virtual bool ViewerKey(QKeyEvent* event);
    void changeEvent(QEvent* event) override;

private:
    struct BarColours {
        QColor track;
        QColor thumb;
    };
    static BarColours ThemeBarColours(QWidget* owner, const QColor& background);

    HtmlViewer* viewer_;
    BarColours barColours_;
    bool horzBarAllowed_ = true;
    bool vertBarAllowed_ = true;
};

}  // namespace zv
