#pragma once
// The application object of the player. Every entry from the event loop into
// our code (a click, a key, a timer, a remote command, a page's callback) goes
// through notify, so a fault no closer handler caught is shown here and the
// program carries on instead of ending.
#include <QApplication>
#include <QSet>

namespace zv {

class SafeApplication : public QApplication {
public:
    SafeApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows `text` in a message box unless that text was shown before or a
    // report is on the screen now (its own events may fail again).
    void report(const QString& text);

private:
    QSet<QString> reported_;
    bool reporting_ = false;
};

}  // namespace zv
