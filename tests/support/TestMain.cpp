// One main for every test binary: a QApplication exists (offscreen in CI), so
// widget and web tests can run, and pure-logic tests pay only its start-up.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// CTest's ENVIRONMENT property does not reach tests found by gtest_discover_tests
// when it holds several values, so the defaults are set here, for every run.
static void setDefault(const char* name, const char* value) {
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

int main(int argc, char** argv) {
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");  // web tests run as root in CI
    if (!qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox");
    setDefault("QT_MEDIA_BACKEND", "ffmpeg");  // as the program chooses
    setDefault("ZORVAN_MESSAGE_LOG", "/dev/null");  // no test may wait on a message box
    // No test writes the user's own settings (favourites, positions); each run starts with none.
    const QTemporaryDir settingsFolder;
    setDefault("ZORVAN_SETTINGS", settingsFolder.filePath("settings.ini").toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // web views need it before the app
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
