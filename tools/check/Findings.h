#pragma once
// What the checker found: one line per problem in the form compilers use
// ("file:line: error: message"), so an editor jumps to it, or the same as JSON.
#include <QList>
#include <QString>

namespace zv::check {

enum class Severity { Error, Warning };

struct Finding {
    QString file;  // as the author finds it: "archive/struct_show.txt", "info\t01.htm"
    int line = 0;  // from 1; 0 when the problem belongs to the whole file
    Severity severity = Severity::Error;
    QString message;
};

class Findings {
public:
    void error(const QString& file, int line, const QString& message);
    void warning(const QString& file, int line, const QString& message);
    void add(Finding finding);

    // By file, then line; the order found within one line.
    QList<Finding> sorted() const;
    int errors() const;
    int warnings() const;

    QString text() const;  // one line each, then the summary line
    QString json() const;  // a JSON list of {file, line, severity, message}
    QString summary() const;
    void setFilesChecked(int count) { filesChecked_ = count; }

private:
    QList<Finding> all_;
    int filesChecked_ = 0;
};

QString lineText(const Finding& finding);

}  // namespace zv::check
