#pragma once
// Shared by the harnesses that write loose course files: a private folder for
// them, removed when the process ends.
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"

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

// Qt's warnings about odd input (a seek on the message log, a bad font) would
// fill the log and slow every run; the sanitizers report what matters.
inline void silenceQtMessages() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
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
