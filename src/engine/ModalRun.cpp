#include "engine/ModalRun.h"

#include "archive/Paths.h"
#include "platform/core/Codec.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace zv {
namespace {

class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    // Only our own hide or close ends the loop; the window system's hide of a
    // minimized window is spontaneous, and the window comes back from it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

QSet<QString>& openDescriptions() {
    static QSet<QString> files;
    return files;
}

}  // namespace

ModalDescription::ModalDescription(const QString& descriptionFile)
    : key_(codec::lower(AbsolutePath(descriptionFile))) {
    accepted_ = !openDescriptions().contains(key_);
    if (accepted_) openDescriptions().insert(key_);
}

ModalDescription::~ModalDescription() {
    if (accepted_) openDescriptions().remove(key_);
}

void RunModal(QWidget* window) {
    const QPointer<QWidget> guard(window);
    if (!guard) return;
    QEventLoop loop;
    HideWatcher watcher(loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (guard && guard->isVisible()) loop.exec();
    if (guard) guard->removeEventFilter(&watcher);
}

}  // namespace zv
