/*
 * Waits for a window the way a dialog does: a nested event loop runs until a Hide event seen by
 * the filter, or the window's destroyed signal, quits it.
 */
#include "app/ModalWindow.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace zv {
namespace {

class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void ShowModal(QWidget& window) {
    QEventLoop loop;
    HideWatcher watcher(loop);
    QPointer<QWidget> guard(&window);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    // Skipped when show left the window hidden, since no Hide event would then end the loop.
    if (window.isVisible()) loop.exec();
    if (guard) guard->removeEventFilter(&watcher);
}

}  // namespace zv
