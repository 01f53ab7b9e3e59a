// Not a test: shows a course page in the `html` control, for looking at it.
//   html_view_demo COURSE_DIR PAGE [WIDTH HEIGHT]
// COURSE_DIR holds interface.dat and loose files; PAGE is a course name such as
// info\t11.htm. Links print the action they raise.
#include "archive/Archive.h"
#include "archive/Paths.h"
#include "controls/SkHtml.h"
#include "platform/theme/DefaultTheme.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: html_view_demo COURSE_DIR PAGE [WIDTH HEIGHT]\n");
        return 2;
    }
    zv::theme::installDefaultTheme();
    zv::SetProgramFolder(args[1]);
    zv::OpenArchive(zv::AbsolutePath(QStringLiteral("interface.dat")));
    zv::TSkHtml view(nullptr);
    view.OnAction = [](const zv::RHelpAction& r) { std::printf("action: %s\n", qPrintable(r.action)); };
    view.resize(args.size() > 4 ? args[3].toInt() : 1000, args.size() > 4 ? args[4].toInt() : 700);
    view.show();
    view.LoadFile(args[2]);
    return app.exec();
}
