#pragma once
// For harnesses that need widgets: an offscreen application made once, message
// boxes written to a log instead of waiting, and settings in the private folder.
#include "FuzzSupport.h"

#include <QApplication>

namespace zv::fuzz {

// Call from LLVMFuzzerInitialize, before anything touches Qt.
inline void startOffscreenApplication() {
    silenceQtMessages();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZORVAN_MESSAGE_LOG", "/dev/null");
    qputenv("ZORVAN_SETTINGS", folder().filePath(QStringLiteral("settings.ini")).toLocal8Bit());
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit the web engine's post routines would run after the
    // thread storage they need is gone.
    static auto* app = new QApplication(argc, argv);
    (void)app;
}

}  // namespace zv::fuzz
