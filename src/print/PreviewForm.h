#pragma once
// The print preview window of an HTML view: its look comes from
// struct_print.txt, built by its own engine; the window adds the page
// surfaces to the description's "ScrollBox" and answers the description's
// actions — page turning, one or two pages, zoom by list or click, dragging the
// page, the print scale, page numbers, orientation and printing.
#include "controls/SkForm.h"
#include "engine/Dispatcher.h"
#include "print/PrintDocument.h"

#include <QPointer>
#include <QVariantMap>
#include <memory>

class QPrinter;

namespace zv {

class HtmlViewer;
class TSkComboBox;
class TSkLabel;
class TSkPopMenu;
class TSkSpeedButton;
class TSkStract;
class TTePanel;
class TTeScrollBox;

inline const QString kPreviewCaption = QStringLiteral("Предварительный просмотр");

class TfrmPreviewForm : public TSkForm {
    Q_OBJECT
    Q_PROPERTY(QVariantMap dumpState READ DumpState)
public:
    // Lays the view's pages out under the status window; `cancelled` tells
    // whether the user cancelled that, and the window must then not be shown.
    TfrmPreviewForm(QWidget* owner, HtmlViewer& view, bool& cancelled);
    ~TfrmPreviewForm() override;

    // With the menu flag the print button opens the print menu.
    void SetMenuFlag(bool on) { menuFlag_ = on; }
    bool MenuFlag() const { return menuFlag_; }

    // The preview's own action handler (the engine's host callback).
    void HostAction(const RHelpAction& record);

    int PageIndex() const { return pageIndex_; }
    int PageCount() const { return document_.PageCount(); }
    double ZoomFactor() const { return zoomFactor_; }
    PrintDocument& Document() { return document_; }
    TSkStract& engine() const { return *engine_; }
    QWidget* Surface(int n) const;
    QWidget* PagePanel(int n) const;
    QWidget* Background() const;
    TTeScrollBox* ScrollBox() const { return scrollBox_; }
    // Page index, count, zoom, print scale, orientation, page numbers, the
    // labels' texts and the buttons' states, for --dump.
    QVariantMap DumpState() const;

    // The preview windows open now, oldest first.
    static QList<TfrmPreviewForm*> OpenWindows();
    // The commands the preview answers for its engine, for the course checker.
    static QList<CommandInfo> HostCommands();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageSurface;
    struct Command;
    static const Command kCommands[];

    void setUpSurfaces();
    void findControls();
    void setUpButtons();
    bool layOutPages();

    void ShowPage(int index);
    void UpdateNavigation();
    void ArrangeSurfaces();
    void ArrangeTwice();
    void RefreshPrintZoomLabel();
    void PaintSurface(int n, QPainter& painter, QSize size);
    void SurfaceMouseDown(QMouseEvent* event);
    void SetSurfaceCursor(int id);

    // Actions.
    void Zoom();
    void Print(const RHelpAction& record);
    void PrintSelect();
    void PrintEveryOther(int parity);
    void Orientation();
    void Navigate(int index);
    void GoToPage();
    void ClickMode(bool zoom);
    void PageView(bool two);
    void Fit(bool width);
    void PrintZoom();
    void PageNumbers();

    TSkSpeedButton* button(const char* name) const;
    bool isDown(const char* name) const;
    void setDown(const char* name, bool down) const;
    void setZoomPosition(int position);
    int zoomPosition() const;
    bool runPrintJob(QPrinter& printer, int first, int last);

    QPointer<HtmlViewer> view_;
    PrintDocument document_;
    std::unique_ptr<TSkStract> engine_;
    TTeScrollBox* scrollBox_ = nullptr;
    TTePanel* background_ = nullptr;
    TTePanel* panels_[2] = {nullptr, nullptr};
    PageSurface* surfaces_[2] = {nullptr, nullptr};
    QHash<QString, QPointer<TSkSpeedButton>> buttons_;
    QPointer<TSkComboBox> zoomList_;
    QPointer<TSkPopMenu> printMenu_;
    QPointer<TSkLabel> labelNumber_, labelZoom_, labelZoomPrint_;
    QString numberFormat_, zoomFormat_, zoomPrintFormat_;
    int pageIndex_ = 0;
    double zoomFactor_ = 1.0;
    bool menuFlag_ = false;
    bool dragging_ = false;
    QPoint dragLast_;
};

}  // namespace zv
