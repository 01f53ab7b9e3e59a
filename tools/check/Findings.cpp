/*
 * Collects findings in the order they are reported and prints them sorted, once each, either as
 * compiler-style lines or as JSON. sorted() is the one view that text, json, the counts and the
 * summary all use, so printed lines and totals agree.
 */
#include "Findings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace zv::check {

void Findings::error(const QString& file, int line, const QString& message) {
    add({file, line, Severity::Error, message});
}

void Findings::warning(const QString& file, int line, const QString& message) {
    add({file, line, Severity::Warning, message});
}

void Findings::add(Finding finding) { all_.append(std::move(finding)); }

QList<Finding> Findings::sorted() const {
    QList<Finding> out = all_;
    // stable_sort keeps the report order within one file and line. Files compare without case, so
    // "A.txt" and "a.txt" group together.
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
        const int byFile = QString::compare(a.file, b.file, Qt::CaseInsensitive);
        return byFile != 0 ? byFile < 0 : a.line < b.line;
    });
    // A problem seen twice (one object named by two keys of one line) is said once.
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Finding& a, const Finding& b) {
                              // Severity is not compared: the same place and the same text count
                              // as one finding.
                              return a.file == b.file && a.line == b.line && a.message == b.message;
                          }),
              out.end());
    return out;
}

// Counted as printed: a problem said once counts once.
int Findings::errors() const {
    const QList<Finding> shown = sorted();
    return int(std::count_if(shown.begin(), shown.end(), [](const Finding& f) { return f.severity == Severity::Error; }));
}

// Everything that is not an error is a warning, since Severity has only those two values.
int Findings::warnings() const { return int(sorted().size()) - errors(); }

QString lineText(const Finding& f) {
    const QString where = f.line > 0 ? QStringLiteral("%1:%2").arg(f.file).arg(f.line) : f.file;
    const char* kind = f.severity == Severity::Error ? "error" : "warning";
    return QStringLiteral("%1: %2: %3").arg(where, QLatin1String(kind), f.message);
}

QString Findings::summary() const {
    return QStringLiteral("zorvan-check: файлов проверено: %1, ошибок: %2, предупреждений: %3")
        .arg(filesChecked_)
        .arg(errors())
        .arg(warnings());
}

QString Findings::text() const {
    QString out;
    for (const Finding& f : sorted()) out += lineText(f) + u'\n';
    return out + summary() + u'\n';
}

QString Findings::json() const {
    QJsonArray list;
    for (const Finding& f : sorted())
        list.append(QJsonObject{{"file", f.file},
                                {"line", f.line},
                                {"severity", f.severity == Severity::Error ? "error" : "warning"},
                                {"message", f.message}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
}

}  // namespace zv::check
