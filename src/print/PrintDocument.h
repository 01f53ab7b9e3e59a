#pragma once
// The printed form of an HTML view: the view lays its document out as PDF pages
// for the printer's paper (size, orientation, margins) at a print scale, and
// each page is drawn from that PDF at any size, with its page number when asked.
// It stands where a metafile printer recorded one picture per page.
#include "print/PreviewGeometry.h"

#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPdfDocument>
#include <QPointer>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace zv {

class HtmlViewer;

// The printer's paper as every job of this run finds it: A4 with 15 mm margins
// and the orientation last set (portrait at start), like a default printer's setting.
QPageLayout PrinterPageLayout();
void SetPrinterOrientation(QPageLayout::Orientation orientation);

class PrintDocument {
public:
    // Printer pixels per inch of the paper metrics.
    static constexpr double kPrinterDpi = 600;

    PrintDocument();
    ~PrintDocument();

    // Content zoom of the printed pages: the page is printed at 1 / scale.
    double PrintScale() const { return printScale_; }
    void SetPrintScale(double scale) { printScale_ = scale; }
    bool PageNumbers() const { return pageNumbers_; }
    void SetPageNumbers(bool on) { pageNumbers_ = on; }

    // Lays the view's document out for the printer's paper. Waits, serving
    // window messages, until the engine is done; answers false when it failed
    // or when `cancelled` (asked every few milliseconds) answered true meanwhile,
    // and the pages laid out before are then kept.
    bool LayOut(HtmlViewer& view, const std::function<bool()>& cancelled = {});

    int PageCount() const;
    PaperMetrics Paper() const;
    QPageLayout::Orientation Orientation() const { return layout_.orientation(); }

    // Page `index` (from 0), the whole paper with the printable area inside its
    // margins, drawn to fill `size`; a null image for no such page.
    // The pictures of the last pages drawn are kept until the next layout.
    QImage RenderPage(int index, QSize size);
    // The PDF of the last layout.
    QByteArray PdfData() const { return pdfBytes_; }

private:
    void drawPageNumber(QImage& image, int index) const;

    QPageLayout layout_;
    double printScale_ = 1.0;
    bool pageNumbers_ = false;
    QByteArray pdfBytes_;
    std::unique_ptr<QTemporaryFile> pdfFile_;
    std::unique_ptr<QPdfDocument> pdf_;
    QHash<QString, QImage> cache_;
    QList<QString> cacheOrder_;
};

}  // namespace zv
