/*
 * Provides the default Services. Each user-facing call first checks its environment seam, read
 * again on every call, and only falls through to a protected virtual when the seam is unset. The
 * base virtuals print to standard error and cancel, and a desktop subclass overrides them. The
 * single instance lives in a function-local static made on first use: services() hands it out, and
 * setServices swaps in a replacement and returns the old one.
 */
#include "platform/core/Services.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

namespace zv {
namespace {

// A function-local static is built on its first call, so services() works whatever the order of
// static initialisation.
std::unique_ptr<Services>& current() {
    static std::unique_ptr<Services> instance = std::make_unique<Services>();
    return instance;
}

// Unset and set-but-empty are kept apart here: an empty ZORVAN_OPEN_FILE answers an empty name,
// meaning cancelled, instead of falling through to the dialog.
std::optional<QString> envValue(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
    return qEnvironmentVariable(name);
}

// One line per box so a script can compare the log with what it expects.
void appendToLog(const QString& file, const QString& text) {
    QFile log(file);
    // When the log cannot be opened, the line is dropped; the caller still returns without showing
    // a box.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QString line = text;
    // CR LF is replaced first so it becomes one "\n" and not two: "a\r\nb" is written as "a\nb"
    // with a literal backslash.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n"));
    log.write(line.toUtf8() + '\n');
}

}  // namespace

void Services::message(const QString& text) {
    if (const auto log = envValue("ZORVAN_MESSAGE_LOG")) return appendToLog(*log, text);
    showMessageBox(text);
}

bool Services::confirm(const QString& text, bool defaultYes) {
    // In a headless run the question is only logged, and the caller gets the default answer.
    if (const auto log = envValue("ZORVAN_MESSAGE_LOG")) {
        appendToLog(*log, text);
        return defaultYes;
    }
    return showQuestionBox(text, defaultYes);
}

QString Services::askOpenFileName(const QString& filter) {
    if (const auto answer = envValue("ZORVAN_OPEN_FILE")) return *answer;
    return chooseOpenFile(filter);
}

QString Services::askSaveFileName(const QString& filter, const QString& suggested) {
    if (const auto answer = envValue("ZORVAN_SAVE_FILE")) return *answer;
    return chooseSaveFile(filter, suggested);
}

QDateTime Services::now() const { return QDateTime::currentDateTime(); }

QLocale Services::locale() const { return QLocale::system(); }

quint32 Services::randomSeed() const {
    bool ok = false;
    // toUInt fails when the variable is unset or not a number; the seed then comes from the
    // clock's milliseconds, cut down to 32 bits.
    const quint32 fixed = qEnvironmentVariable("ZORVAN_RANDOM_SEED").toUInt(&ok);
    return ok ? fixed : static_cast<quint32>(now().toMSecsSinceEpoch());
}

QString Services::specialFolder(SpecialFolder folder) const {
    switch (folder) {
        case SpecialFolder::AppData:
            return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        case SpecialFolder::Documents:
            return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        case SpecialFolder::Desktop:
            return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        case SpecialFolder::Temp:
            return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    }
    return {};
}

void Services::showMessageBox(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

bool Services::showQuestionBox(const QString& text, bool defaultYes) {
    // The base class cannot ask anything, so it prints the question and takes the default.
    showMessageBox(text);
    return defaultYes;
}

QString Services::chooseOpenFile(const QString&) { return {}; }
QString Services::chooseSaveFile(const QString&, const QString&) { return {}; }

Services& services() { return *current(); }

std::unique_ptr<Services> setServices(std::unique_ptr<Services> next) {
    // After the swap, `next` holds the previous object, which the caller then owns.
    std::swap(current(), next);
    return next;
}

}  // namespace zv
