#pragma once
// Shared by the harnesses that need a display, loose course files or message
// boxes: an offscreen application made once, a private folder for the files a
// harness writes, and messages sent to a log instead of waiting on a box.
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace zv::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The harness's own folder, removed when the process ends.
inline QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Call from LLVMFuzzerInitialize, before anything touches Qt.
inline void startOffscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZORVAN_MESSAGE_LOG", "/dev/null");
    qputenv("ZORVAN_SETTINGS", folder().filePath(QStringLiteral("settings.ini")).toLocal8Bit());
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// Writes bytes to a loose file of the harness's folder; returns its Windows path.
inline QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(bytes);
    return fs::toWindows(path);
}

}  // namespace zv::fuzz
