#pragma once
// The enlarged-picture window: one picture shown as a page of its own, its
// caption taken from the caption file beside it, the window grown to show the
// whole picture when the screen's work area allows and full-screen otherwise.
#include "controls/SkForm.h"

#include <QPointer>

class QAction;
class QTimer;
class QWidget;

namespace zv {

class TSkHtml;
class TTeButton;
class TTePanel;
class TTeSpeedButton;

class TfrmViewPic : public TSkForm {
    Q_OBJECT
public:
    static constexpr int kEscDelayMs = 800;
    inline static const QString kCaption = QStringLiteral("Увеличенное изображение");
    inline static const QString kHintFullScreen = QStringLiteral("Развернуть на весь экран");
    inline static const QString kHintWindowed = QStringLiteral("Свернуть в окно");

    explicit TfrmViewPic(QWidget* owner = nullptr);

    // Shows the picture named relative to the folder of `baseFile` (empty: the
    // program folder) and sizes the window for it.
    void OpenPicture(const QString& baseFile, const QString& pictureName);

    bool IsFullScreen() const;
    QString PictureFile() const { return picture_; }
    TSkHtml* View() const { return view_; }

    // The designed components, named as the theme and the handlers know them.
    QWidget* ToolBar = nullptr;
    TTeSpeedButton* sbPrint = nullptr;
    TTeSpeedButton* sbFullScrin = nullptr;
    TTePanel* panelCaption = nullptr;
    TTeButton* butPrint = nullptr;
    TTeButton* butFullScrin = nullptr;
    TTeButton* butClose = nullptr;
    QTimer* Timer = nullptr;
    QAction* mnuPRINT = nullptr;

    void sbFullScrinClick();
    void sbPrintClick();
    void butCloseClick() { close(); }
    void TimerTimer();
    void mnuPRINTClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void panelCaptionMouseDown(Qt::MouseButton button, QPoint globalPos);
    void GoFullScreen();
    void SetFullScreenLook(bool fullScreen);
    QSize NeededSize() const;

    TSkHtml* view_ = nullptr;
    QString picture_;
};

}  // namespace zv
