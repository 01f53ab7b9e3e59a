/*
 * Connects printing to the views and the engine: preview of a view or of loose HTML, printing
 * through the dialog, the busy cursor, and the engine hooks. The preview form is built on the
 * stack, lays the pages out in its constructor, and runs modally only if that layout was not
 * cancelled. Printing lays out a PrintDocument, prepares a QPrinter, asks for a range and prints,
 * with the busy cursor around the two slow steps.
 */
#include "print/PrintHelpers.h"

#include "controls/HtmlEx.h"
#include "controls/PictureHelpers.h"
#include "controls/SkHtml.h"
#include "engine/Dispatcher.h"
#include "engine/ModalRun.h"
#include "platform/core/Services.h"
#include "platform/html/HtmlViewer.h"
#include "print/PreviewForm.h"
#include "print/PrintDocument.h"
#include "print/PrintOutput.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace zv {
namespace {

// Qt writes PDF on every platform it runs on here; a platform without it would
// answer false.
constexpr bool kPdfOutput = true;

HtmlViewer* viewerOf(QObject* control) {
    // Controls that are not THtmlEx give null, so the hooks ignore them.
    auto* view = qobject_cast<THtmlEx*>(control);
    return view ? view->Viewer() : nullptr;
}

}  // namespace

bool PrinterMissing(const QString& message) {
    // Because kPdfOutput is true, this answers false without looking at printers; the message
    // branch is unreachable while the constant stays true.
    if (kPdfOutput || !QPrinterInfo::defaultPrinter().isNull()) return false;
    if (!message.isEmpty()) services().message(message);
    return true;
}

void PreviewHtmlView(QWidget* owner, HtmlViewer& view, bool menuFlag) {
    if (PrinterMissing(kMsgNoPrinter)) return;
    bool cancelled = false;
    // The form is destroyed at the end of this scope whether or not it was shown.
    TfrmPreviewForm preview(owner, view, cancelled);
    preview.SetMenuFlag(menuFlag);
    if (!cancelled) RunModal(&preview);
}

void PreviewHtmlText(QWidget* owner, const QString& html, const QString& baseFolder, bool menuFlag) {
    if (PrinterMissing(kMsgNoPrinter)) return;
    // The unshown view lives on the stack for the whole modal preview and goes away when it
    // returns.
    HtmlViewer hidden;
    hidden.resize(800, 600);
    hidden.loadHtml(html, baseFolder);
    PreviewHtmlView(owner, hidden, menuFlag);
}

void PrintHtmlView(HtmlViewer& view) {
    PrintDocument document;
    SetBusyCursor(true);
    const bool laidOut = document.LayOut(view);
    SetBusyCursor(false);
    // A failed or empty layout ends the call silently.
    if (!laidOut || document.PageCount() == 0) return;
    QPrinter printer;
    PreparePrinter(printer, document);
    PageRange range;
    // All three counts are the page count, so the dialog offers and preselects 1..N, and "all"
    // also means 1..N.
    if (!AskPrintRange(view.window(), printer, document.PageCount(), document.PageCount(), document.PageCount(),
                       range))
        return;
    SetBusyCursor(true);
    PrintPages(document, printer, range.first, range.last);
    SetBusyCursor(false);
}

void SetBusyCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // Queued events are processed while the wait cursor is still shown.
    QCoreApplication::processEvents();
    // Restores only when an override exists, so an extra "off" is harmless. Overrides stack, so
    // each "on" needs its own "off".
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void InstallPrinting() {
    DispatchHooks& hooks = dispatchHooks();
    // The hooks are assigned, not appended, so calling this again only sets them anew.
    hooks.printHtml = [](QObject* control) {
        if (HtmlViewer* viewer = viewerOf(control)) PrintHtmlView(*viewer);
    };
    hooks.previewHtml = [](QWidget* owner, QObject* control) {
        if (HtmlViewer* viewer = viewerOf(control)) PreviewHtmlView(owner, *viewer, false);
    };
    // img_print and the enlarged-picture window's print buttons.
    SetPreviewHtmlHook([](QWidget* owner, TSkHtml* view) { PreviewHtmlView(owner, *view->Viewer(), false); });
}

}  // namespace zv
