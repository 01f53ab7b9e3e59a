#include "print/PrintDocument.h"

#include "platform/html/HtmlViewer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QTimer>
#include <QWebEnginePage>

namespace zv {
namespace {

QPageLayout::Orientation& printerOrientation() {
    static QPageLayout::Orientation orientation = QPageLayout::Portrait;
    return orientation;
}

// The pages on screen in one- and two-page view, at one zoom, and a few more.
constexpr int kCachedPages = 6;
// How often a wait looks at its cancel question.
constexpr int kPollMs = 20;
// Bounds a layout that the engine never answers.
constexpr int kLayoutTimeoutMs = 60000;

// Page numbers: 8 points at 96 dots per inch of paper, right-aligned 5 pixels
// inside the printable area, in the top margin.
constexpr double kPaperPixelsPerInch = 96;
constexpr double kNumberPoints = 8;

// The print scale as a print-only style in our own script world: the content
// is zoomed by 1 / scale on paper and unchanged on screen.
QString scaleScript(double scale) {
    return QStringLiteral(
               "(function(){var s=document.getElementById('zv-print-scale');"
               "if(!s){s=document.createElement('style');s.id='zv-print-scale';"
               "(document.head||document.documentElement).appendChild(s);}"
               "s.textContent='@media print{html{zoom:%1}}';return true;})()")
        .arg(1.0 / scale, 0, 'g', 10);
}

}  // namespace

QPageLayout PrinterPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), printerOrientation(), QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

void SetPrinterOrientation(QPageLayout::Orientation orientation) { printerOrientation() = orientation; }

PrintDocument::PrintDocument() : layout_(PrinterPageLayout()) {}
PrintDocument::~PrintDocument() = default;

bool PrintDocument::LayOut(HtmlViewer& view, const std::function<bool()>& cancelled) {
    layout_ = PrinterPageLayout();
    view.runAndWait(scaleScript(printScale_));

    struct Answer {
        bool done = false;
        QByteArray bytes;
    };
    // The answer may come after we stopped waiting; it then goes nowhere.
    auto answer = std::make_shared<Answer>();
    view.page()->printToPdf(
        [answer](const QByteArray& bytes) {
            answer->bytes = bytes;
            answer->done = true;
        },
        layout_);
    // The engine cannot be stopped once it lays out, and a view must not go
    // while it does: a cancel is answered when the engine is done.
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    bool stopped = false;
    while (!answer->done) {
        if (clock.elapsed() > kLayoutTimeoutMs) return false;
        stopped = stopped || (cancelled && cancelled());
        QTimer::singleShot(kPollMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (stopped || answer->bytes.isEmpty()) return false;

    cache_.clear();
    cacheOrder_.clear();
    pdf_.reset();
    pdfBytes_ = answer->bytes;
    // A file, not a buffer: QPdfDocument reads a file synchronously.
    pdfFile_ = std::make_unique<QTemporaryFile>();
    if (!pdfFile_->open()) return false;
    pdfFile_->write(pdfBytes_);
    pdfFile_->flush();
    pdf_ = std::make_unique<QPdfDocument>();
    return pdf_->load(pdfFile_->fileName()) == QPdfDocument::Error::None;
}

int PrintDocument::PageCount() const { return pdf_ ? pdf_->pageCount() : 0; }

PaperMetrics PrintDocument::Paper() const {
    const QRect paper = layout_.fullRectPixels(int(kPrinterDpi));
    return {double(paper.width()), double(paper.height()), kPrinterDpi, kPrinterDpi};
}

QImage PrintDocument::RenderPage(int index, QSize size) {
    if (!pdf_ || index < 0 || index >= PageCount() || size.isEmpty()) return {};
    const QString key = QStringLiteral("%1:%2x%3:%4").arg(index).arg(size.width()).arg(size.height()).arg(pageNumbers_);
    if (auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
    QImage image = pdf_->render(index, size);
    if (pageNumbers_) drawPageNumber(image, index);
    cache_.insert(key, image);
    cacheOrder_.append(key);
    while (cacheOrder_.size() > kCachedPages) cache_.remove(cacheOrder_.takeFirst());
    return image;
}

void PrintDocument::drawPageNumber(QImage& image, int index) const {
    const QSizeF paper = layout_.fullRectPoints().size();
    const QRectF printable = layout_.paintRectPoints();
    const double pixelsPerPoint = kPaperPixelsPerInch / 72.0;
    QPainter painter(&image);
    // Paper pixels (1/96 inch) mapped onto the picture.
    painter.scale(image.width() / (paper.width() * pixelsPerPoint), image.height() / (paper.height() * pixelsPerPoint));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kNumberPoints);
    font.setStyleHint(QFont::SansSerif);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString text = QString::number(index + 1);
    const QFontMetricsF metrics(font, &image);
    const double right = printable.right() * pixelsPerPoint;
    const double x = right - 5 - qRound(metrics.horizontalAdvance(text) * printScale_);
    const double y = qRound(30 * printScale_) + 10;
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
}

}  // namespace zv
