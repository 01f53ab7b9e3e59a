// Zorvan: starts the courseware player on a course folder, or talks to a
// running one (--send, --dump).
#include "app/CourseStart.h"
#include "app/Dump.h"
#include "app/MainWindow.h"
#include "app/PaintReport.h"
#include "app/RemoteControl.h"
#include "app/SafeApplication.h"
#include "archive/Paths.h"
#include "controls/ArchivePages.h"
#include "controls/Registration.h"
#include "engine/Stract.h"
#include "platform/core/Services.h"
#include "media/MediaRegistration.h"
#include "media/PlayerScheme.h"
#include "platform/html/HtmlScheme.h"
#include "platform/theme/GuiServices.h"
#include "print/PreviewForm.h"
#include "print/PrintHelpers.h"
#include "strips/StripRegistration.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace zv;

namespace {

// The browser engine refuses to run as root inside its sandbox.
void prepareWebEngine() {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (geteuid() == 0 && !flags.contains("--no-sandbox")) flags += " --no-sandbox";
    if (!flags.contains("--disable-gpu") && qgetenv("QT_QPA_PLATFORM") == "offscreen") flags += " --disable-gpu";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    html::registerScheme();
    media::registerPlayerScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Descriptions may place thousands of controls over one another. Before each
// paint the toolkit subtracts every opaque sibling above a control from what it
// repaints, which is quadratic in the siblings (a page of 20,000 buttons took a
// minute to show); painting bottom to top is right without that saving.
void prepareWidgetPainting() {
    if (qEnvironmentVariableIsEmpty("QT_NO_SUBTRACTOPAQUESIBLINGS")) qputenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1");
}

// Sound and video through Qt's ffmpeg back end unless the user chose another:
// the gstreamer one crashes when its plug-ins are missing.
void chooseMediaBackend() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QString courseFolder(const QCommandLineParser& parser) {
    const QStringList positional = parser.positionalArguments();
    const QString folder = positional.isEmpty() ? QCoreApplication::applicationDirPath() : positional.first();
    return QFileInfo(folder).absoluteFilePath();
}

int runRemoteClient(const QCommandLineParser& parser) {
    QString problem;
    QByteArray json;
    const int code = parser.isSet("send") ? remoteSend(parser.value("send"), &problem) : remoteDump(json, &problem);
    if (code != 0) std::fprintf(stderr, "%s\n", qPrintable(problem));
    std::fwrite(json.constData(), 1, json.size(), stdout);
    return code;
}

}  // namespace

// Talking to a running program needs no display.
bool isRemoteClient(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--send" || arg.startsWith("--send=") || arg == "--dump") return true;
    }
    return false;
}

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "Zorvan — проигрыватель учебных курсов.\n\n"
        "Коды выхода --send и --dump: 0 — выполнено; 2 — программа не запущена\n"
        "с ключом --remote, не ответила за 10 с или отказала (причина — в stderr).");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("COURSE_DIR", "Папка курса (по умолчанию — папка программы).", "[COURSE_DIR]");
    parser.addOption({"remote", "Принимать команды от zorvan --send и zorvan --dump."});
    parser.addOption({"send", "Передать действие запущенной программе.", "ACTION"});
    parser.addOption({"dump", "Вывести в JSON состояние окон запущенной программы."});
}

int main(int argc, char** argv) {
    // The engine's report of its graphics set-up is noise to a learner.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) QLoggingCategory::setFilterRules("qt.webenginecontext=false");
    QCoreApplication::setApplicationName("zorvan");
    QCoreApplication::setApplicationVersion(ZORVAN_VERSION);
    QCommandLineParser parser;
    describe(parser);
    if (isRemoteClient(argc, argv)) {
        QCoreApplication client(argc, argv);
        parser.process(client);
        return runRemoteClient(parser);
    }

    prepareWebEngine();
    prepareWidgetPainting();
    chooseMediaBackend();
    SafeApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Zorvan");
    parser.process(app);

    setServices(std::make_unique<GuiServices>());
    const QString folder = courseFolder(parser);
    if (!QFileInfo(folder).isDir()) {
        std::fprintf(stderr, "Папка курса не найдена: %s\n", qPrintable(folder));
        services().message(NoCourseMessage(folder, kReasonNoFolder));
        return 1;
    }
    SetProgramFolder(folder);
    QDir::setCurrent(folder);
    useArchiveForPages();
    RegisterControlTypes();
    RegisterStripTypes();
    RegisterMediaTypes();
    InstallPrinting();

    TfrmMain window;
    if (!window.CourseFound()) return 1;
    std::unique_ptr<RemoteServer> remote;
    if (parser.isSet("remote") || qEnvironmentVariableIntValue("ZORVAN_REMOTE") == 1) {
        remote = std::make_unique<RemoteServer>(
            [&window](const QString& action) { window.RunOnCurrentPage(action); },
            [&window] {
                QList<DumpedWindow> windows = window.dumpedWindows();
                for (TfrmPreviewForm* preview : TfrmPreviewForm::OpenWindows()) {
                    const bool listed = std::any_of(windows.cbegin(), windows.cend(),
                                                    [preview](const DumpedWindow& w) { return w.window == preview; });
                    if (!listed) windows.append({preview, {&preview->engine()}, {"struct_print.txt"}});
                }
                return DumpWindows(windows);
            });
        if (!remote->listen()) std::fprintf(stderr, "Другая копия Zorvan уже принимает команды\n");
    }
    if (qEnvironmentVariableIntValue("ZORVAN_REPORT_PAINTED") == 1) ReportFirstPaint(window);
    window.show();
    return app.exec();
}
