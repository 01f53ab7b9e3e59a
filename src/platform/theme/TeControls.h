#pragma once
// The themed controls: each carries a theme object name (the `themeObject`
// property that theme rules select on, "default" unless told) and takes part in
// the layout routine (Layout.h) from birth, so creation order decides stacking.
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <functional>

namespace zv {
namespace theme {
struct Look;
}

inline const QString kDefaultThemeObject = QStringLiteral("default");

// Theme object of any widget; setting it re-polishes the widget so the theme's
// rules for the new name apply at once.
void setThemeObject(QWidget* w, const QString& name);
QString themeObject(const QWidget* w);

// The font colour of a control (a course font is name, size, colour and style).
void setFontColor(QWidget* w, const QColor& color);
QColor fontColor(const QWidget* w);
// A plain background colour painted under the control's content.
void setBackgroundColor(QWidget* w, const QColor& color);

// A left/right/middle press on the widget itself (not on a child that takes it),
// in the widget's coordinates. Replaces any handler set before; null removes it.
using MouseDownHandler =
    std::function<void(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)>;
void setMouseDownHandler(QWidget* w, MouseDownHandler handler);

// A push button whose caption can be aligned and wrapped.
class TTeButton : public QPushButton {
    Q_OBJECT
    // The theme object theme rules select by ([themeObject="..."]), held here
    // rather than as a dynamic property, which costs each control its own table.
    Q_PROPERTY(QString themeObject MEMBER themeObject_)
public:
    explicit TTeButton(QWidget* parent);
    void setTextAlignment(Qt::Alignment alignment);
    Qt::Alignment textAlignment() const { return textAlign_; }
    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }
    // Transparent: the parent shows through around the button's face.
    void setTransparent(bool on) { setAutoFillBackground(!on); }
    bool isTransparent() const { return !autoFillBackground(); }
    QSize sizeHint() const override;
protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
private:
    int captionFlags() const;
    void paintFromLook(QPainter& p, const theme::Look& look);
    Qt::Alignment textAlign_ = Qt::AlignCenter;
    bool wordWrap_ = false;
    QString themeObject_;
};

// A flat tool-bar button with a down state of its own. Buttons of one non-zero
// group index under one parent are exclusive: one going down releases the others,
// and a click on a button of a group puts it down. With a menu it shows a chevron
// that opens the menu below the button.
class TTeSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString themeObject MEMBER themeObject_)  // as TTeButton's
public:
    explicit TTeSpeedButton(QWidget* parent);
    bool downState() const { return isChecked(); }
    void setDownState(bool down);
    int groupIndex() const { return group_; }
    void setGroupIndex(int group);
    void setChevronMenu(QMenu* menu);
    void setTransparent(bool on) { setAutoFillBackground(!on); }
    bool isTransparent() const { return !autoFillBackground(); }
protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
private:
    void releaseOthers();
    int group_ = 0;
    QString themeObject_;
};

// A container with a themed background and border.
class TTePanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString themeObject MEMBER themeObject_)  // as TTeButton's
public:
    explicit TTePanel(QWidget* parent);
signals:
    void doubleClicked();
protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
private:
    QString themeObject_;
};

class TTeLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString themeObject MEMBER themeObject_)  // as TTeButton's
public:
    explicit TTeLabel(QWidget* parent);
    // The label takes the size of its text whenever the text or font changes.
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }
    void setShownText(const QString& text);
protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
private:
    void fitToText();
    bool autoSize_ = false;
    QString themeObject_;
};

// A bar aligned to an edge; dragging it resizes the neighbour aligned before it
// on the same edge, leaving at least minSize() pixels to both.
class TTeSplitter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString themeObject MEMBER themeObject_)  // as TTeButton's
public:
    explicit TTeSplitter(QWidget* parent);
    int minSize() const { return minSize_; }
    void setMinSize(int pixels) { minSize_ = pixels; }
signals:
    void moved();
protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
private:
    bool vertical() const;  // a bar between left and right neighbours
    int minSize_ = 30;
    QWidget* neighbour_ = nullptr;
    int pressPos_ = 0;
    int startExtent_ = 0;
    int room_ = 0;
    QString themeObject_;
};

// A scrolling container: children go on clientWidget(), which grows to hold them.
class TTeScrollBox : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString themeObject MEMBER themeObject_)  // as TTeButton's
public:
    explicit TTeScrollBox(QWidget* parent);
    QWidget* clientWidget() const { return widget(); }
protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    void fitClient();
    QString themeObject_;
};

}  // namespace zv
