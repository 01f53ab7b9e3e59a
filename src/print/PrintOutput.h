#pragma once
// Pages of a laid-out document going to paper. A job opens the printer once and
// draws its pages from the document's PDF at the printer's resolution.
//
// Headless seam, read on every job: ZORVAN_PRINT_TO=DIR skips the print dialog
// and writes each job to DIR/job-N.pdf (N the first free number from 1), with
// the pages and the orientation that job would print.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace zv {

class PrintDocument;

// Where jobs go without a dialog; empty when they go to a real printer.
QString PrintToFolder();

// What the print dialog answers: the pages chosen (from 1), or none when cancelled.
struct PageRange {
    int first = 1;
    int last = 1;
};
// The system print dialog with page numbers enabled, lowest 1, highest
// `highest`, range 1..`count`. Whole document: `first`..`wholeLast` (the caller
// bounds it by the page count). Under ZORVAN_PRINT_TO it answers the whole
// document without a dialog.
bool AskPrintRange(QWidget* owner, QPrinter& printer, int count, int highest, int wholeLast, PageRange& range);

// Prints pages first..last (from 1, bounded by the page count) as one job.
// `progress` is told each page number before it is drawn and answers false to
// stop. Answers false when the job could not start or was stopped.
bool PrintPages(PrintDocument& document, QPrinter& printer, int first, int last,
                const std::function<bool(int page)>& progress = {});

// A printer for the next job: the default printer, or a PDF file under ZORVAN_PRINT_TO.
void PreparePrinter(QPrinter& printer, const PrintDocument& document);

// A series of one-page jobs (odd or even pages) goes to the default printer or
// under ZORVAN_PRINT_TO without asking. Without either the print dialog chooses
// once: answers false when cancelled, true with `chosen` set.
bool ChooseSeriesPrinter(QWidget* owner, const PrintDocument& document, QPrinter& chosen, bool& asked);
// The printer of the job of page `page` of a series: as chosen, a PDF file
// taking the page number before its extension.
void PrepareSeriesPrinter(QPrinter& printer, const PrintDocument& document, const QPrinter* chosen, int page);

}  // namespace zv
