// The start-up baseline: a bare Qt window holding one web view showing one
// page. Writes "painted" to standard error once the page has loaded and the
// window has painted, the moment Zorvan reports for its own main window.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <cstdio>

namespace {

// Any paint in the window once the page has loaded: the web view draws the
// page in a child widget of its own, which covers the window entirely.
class Baseline : public QWidget {
public:
    explicit Baseline(const QUrl& page) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new QWebEngineView(this);
        layout->addWidget(view);
        connect(view, &QWebEngineView::loadFinished, this, [this, view] {
            loaded_ = true;
            view->update();
            for (QWidget* child : view->findChildren<QWidget*>()) child->update();
        });
        qApp->installEventFilter(this);
        view->load(page);
        resize(1060, 720);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && loaded_ && !reported_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == this) {
            reported_ = true;
            std::fputs("painted\n", stderr);
            std::fflush(stderr);
        }
        return false;
    }

private:
    bool loaded_ = false;
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bare_webview PAGE\n", stderr);
        return 2;
    }
    Baseline window(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    window.show();
    return app.exec();
}
