// The start-up baseline: a bare Qt window holding one web view showing one
// page. Writes "painted" to standard error once the page has loaded and the
// window has painted, the moment Zorvan reports for its own main window.
#include <QApplication>
#include <QEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <cstdio>

namespace {

class Baseline : public QWidget {
public:
    explicit Baseline(const QUrl& page) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new QWebEngineView(this);
        layout->addWidget(view);
        connect(view, &QWebEngineView::loadFinished, this, [this] {
            loaded_ = true;
            update();
        });
        view->load(page);
        resize(1060, 720);
    }

protected:
    bool event(QEvent* e) override {
        const bool handled = QWidget::event(e);
        if (e->type() == QEvent::Paint && loaded_ && !reported_) {
            reported_ = true;
            std::fputs("painted\n", stderr);
            std::fflush(stderr);
        }
        return handled;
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
