/*
 * A one-shot filter writes one line to standard error at the window's first Paint event, then
 * detaches and deletes itself.
 */
#include "app/PaintReport.h"

#include <QEvent>
#include <QWidget>
#include <cstdio>

namespace zv {
namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            std::fputs("painted\n", stderr);
            std::fflush(stderr);
            watched->removeEventFilter(this);
            // Deletion is deferred because the filter is still inside its own eventFilter call.
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void ReportFirstPaint(QWidget& window) { window.installEventFilter(new FirstPaint(&window)); }

}  // namespace zv
