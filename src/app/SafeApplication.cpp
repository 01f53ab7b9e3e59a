/*
 * Wraps each event delivery in a try block so that an escaped exception is reported instead of
 * ending the program. Every fault goes to standard error, and each distinct text goes to one
 * message box.
 */
#include "app/SafeApplication.h"

#include "archive/Values.h"
#include "platform/core/Services.h"

#include <cstdio>
#include <exception>

namespace zv {
namespace {

const QString kMsgInternalError =
    QStringLiteral("Внутренняя ошибка программы: %1\r\nРабота продолжается.");

}  // namespace

SafeApplication::SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool SafeApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const ConversionError& error) {
        report(error.text);
    } catch (const std::exception& error) {
        report(kMsgInternalError.arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        report(kMsgInternalError.arg(QStringLiteral("неизвестная")));
    }
    // A delivery that threw counts as unhandled.
    return false;
}

void SafeApplication::report(const QString& text) {
    std::fprintf(stderr, "zorvan: %s\n", qPrintable(text));
    if (reporting_ || reported_.contains(text)) return;
    reported_.insert(text);
    // Set while the message box is up, because its own events may fail and reenter report.
    reporting_ = true;
    services().message(text);
    reporting_ = false;
}

}  // namespace zv
