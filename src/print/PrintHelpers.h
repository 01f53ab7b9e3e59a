#pragma once
// The printing helpers the views and the course call: the printer check, the
// print preview of a view or of an HTML text, printing a view through the print
// dialog, and the busy cursor.
#include <QString>

class QWidget;

namespace zv {

class HtmlViewer;

inline const QString kMsgNoPrinter = QStringLiteral("Принтер не найден.");

// False when pages can go somewhere: a default printer, or PDF output, which
// this platform always offers. Otherwise shows `message` (when not empty) and
// answers true.
bool PrinterMissing(const QString& message);

// The print preview of the view, modal, for `owner`. With the menu flag the
// preview's print button offers the print menu.
void PreviewHtmlView(QWidget* owner, HtmlViewer& view, bool menuFlag);
// The print preview of an HTML text shown in a hidden view; relative names
// resolve against `baseFolder` (the program folder when empty).
void PreviewHtmlText(QWidget* owner, const QString& html, const QString& baseFolder, bool menuFlag);
// Prints the view through the print dialog (all pages or a range); failures
// are not reported.
void PrintHtmlView(HtmlViewer& view);

// On: the busy cursor over the whole program. Off: pending window messages
// are served, then the cursor comes back.
void SetBusyCursor(bool on);

// html_print and html_preview of every engine print through these. Idempotent.
void InstallPrinting();

}  // namespace zv
