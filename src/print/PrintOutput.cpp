/*
 * Turns a laid-out PrintDocument into printer output. PreparePrinter gives each QPrinter the
 * shared A4 layout in the document's orientation, paints on the full page, and, when
 * ZORVAN_PRINT_TO names a folder, writes a numbered PDF there at 150 dpi. The range and series
 * helpers skip their dialogs in that case. PrintPages draws each page as an image the size of the
 * paper in printer pixels.
 */
#include "print/PrintOutput.h"

#include "print/PrintDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace zv {
namespace {

// Enough for sharp text on paper without megabytes a page.
constexpr int kMaxPrintDpi = 300;
// Used only for folder output; kMaxPrintDpi caps native printers.
constexpr int kPdfDpi = 150;

// Creates the folder and picks the first free job-N.pdf. With job-1 and job-2 present it gives
// job-3; with only job-2 present it gives job-1.
QString nextJobFile(const QString& folder) {
    QDir dir(folder);
    dir.mkpath(QStringLiteral("."));
    for (int n = 1;; ++n) {
        const QString file = dir.filePath(QStringLiteral("job-%1.pdf").arg(n));
        if (!QFileInfo::exists(file)) return file;
    }
}

}  // namespace

// Empty when the variable is unset, which turns the redirection off.
QString PrintToFolder() { return qEnvironmentVariable("ZORVAN_PRINT_TO"); }

void PreparePrinter(QPrinter& printer, const PrintDocument& document) {
    QPageLayout layout = PrinterPageLayout();
    layout.setOrientation(document.Orientation());
    printer.setPageLayout(layout);
    // Full page puts the painter's origin at the paper corner, matching images that include the
    // margins.
    printer.setFullPage(true);
    if (const QString folder = PrintToFolder(); !folder.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(kPdfDpi);
        printer.setOutputFileName(nextJobFile(folder));
    }
}

bool ChooseSeriesPrinter(QWidget* owner, const PrintDocument& document, QPrinter& chosen, bool& asked) {
    // The dialog appears only with no folder and no default printer. Otherwise the call answers
    // true and leaves `chosen` untouched.
    asked = PrintToFolder().isEmpty() && QPrinterInfo::defaultPrinter().isNull();
    if (!asked) return true;
    PreparePrinter(chosen, document);
    QPrintDialog dialog(&chosen, owner);
    dialog.setWindowTitle(QStringLiteral("Печать"));
    return dialog.exec() == QDialog::Accepted;
}

// Each page of a series is prepared afresh, then takes the chosen printer and format. A file name
// gains the page number: "out.pdf" at page 3 becomes "out-3.pdf", and a name with no suffix gets
// "pdf".
void PrepareSeriesPrinter(QPrinter& printer, const PrintDocument& document, const QPrinter* chosen, int page) {
    PreparePrinter(printer, document);
    if (!chosen) return;
    printer.setPrinterName(chosen->printerName());
    printer.setOutputFormat(chosen->outputFormat());
    if (const QString file = chosen->outputFileName(); !file.isEmpty()) {
        const QFileInfo info(file);
        printer.setOutputFileName(info.dir().filePath(QStringLiteral("%1-%2.%3")
                                                          .arg(info.completeBaseName())
                                                          .arg(page)
                                                          .arg(info.suffix().isEmpty() ? QStringLiteral("pdf")
                                                                                       : info.suffix())));
    }
}

bool AskPrintRange(QWidget* owner, QPrinter& printer, int count, int highest, int wholeLast, PageRange& range) {
    // With a folder there is no dialog and the whole range is used.
    if (!PrintToFolder().isEmpty()) {
        range = {1, wholeLast};
        return true;
    }
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Печать"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // max(1, …) keeps the bounds valid when there are zero pages.
    dialog.setMinMax(1, std::max(1, highest));
    printer.setFromTo(1, std::max(1, count));
    if (dialog.exec() != QDialog::Accepted) return false;
    // A fromPage of 0 means no range was picked, which falls back to 1..wholeLast.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        range = {printer.fromPage(), printer.toPage()};
    else
        range = {1, wholeLast};
    return true;
}

bool PrintPages(PrintDocument& document, QPrinter& printer, int first, int last,
                const std::function<bool(int page)>& progress) {
    // Clamped to 1..PageCount; a range that is empty after clamping answers false before anything
    // starts.
    first = std::max(first, 1);
    last = std::min(last, document.PageCount());
    if (first > last) return false;
    // Only native printers are capped; PDF output keeps its resolution.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.resolution() > kMaxPrintDpi)
        printer.setResolution(kMaxPrintDpi);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int page = first; page <= last; ++page) {
        // A false answer from progress ends the painter and stops; pages already drawn stay in the
        // output.
        if (progress && !progress(page)) {
            painter.end();
            return false;
        }
        // A new page is started between pages, never before the first.
        if (page > first) printer.newPage();
        // The whole paper at printer resolution, about 2480×3508 for A4 at 300 dpi. The result
        // reports whether the painter ended cleanly.
        const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
        painter.drawImage(paper, document.RenderPage(page - 1, paper.size()));
    }
    return painter.end();
}

}  // namespace zv
