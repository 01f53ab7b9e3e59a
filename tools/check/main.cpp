// zorvan-check: the course author's checker. See kUsage.
#include "Answer.h"
#include "Catalogue.h"
#include "Course.h"
#include "Reference.h"
#include "platform/core/Services.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Printed to stdout for --help. It goes to stderr with exit code 2 when there are no arguments or
// not exactly one folder.
const char* const kUsage =
    "zorvan-check ПАПКА_КУРСА [--json]\n"
    "    проверяет курс: описания окон, options.txt, topic.xml, страницы, тесты;\n"
    "    каждая ошибка — строка «файл:строка: error|warning: сообщение»;\n"
    "    код выхода 0 — ошибок нет, 1 — есть ошибки, 2 — курс не прочитать.\n"
    "zorvan-check answer ПРАВИЛЬНЫЙ ОТВЕТ... [--separ РАЗДЕЛИТЕЛЬ]\n"
    "    сравнивает ответы ученика с правильным, как при проверке теста;\n"
    "    код выхода 0 — все ответы верны, 1 — есть неверные.\n"
    "zorvan-check reference\n"
    "    печатает справочник типов объектов, ключей и команд (docs/reference.md).\n";

// Message boxes a reader would show become nothing: the checker reports by itself.
class QuietServices : public zv::Services {
protected:
    void showMessageBox(const QString&) override {}
};

// Writes the UTF-8 bytes straight to the stream, with no conversion through the console's locale.
void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// --json may stand anywhere among the arguments. Exactly one other argument, the folder, is
// allowed.
int checkCourse(const QStringList& args) {
    const bool json = args.contains(QStringLiteral("--json"));
    QStringList folders = args;
    folders.removeAll(QStringLiteral("--json"));
    if (folders.size() != 1) {
        print(stderr, QString::fromUtf8(kUsage));
        return 2;
    }
    zv::check::Findings findings;
    QString error;
    const auto outcome = zv::check::CheckCourse(folders[0], findings, error);
    if (outcome == zv::check::CheckOutcome::Unreadable) {
        print(stderr, QStringLiteral("zorvan-check: %1\n").arg(error));
        return 2;
    }
    if (json) {
        print(stdout, findings.json());
        // With --json the summary goes to stderr, so stdout holds only the JSON.
        print(stderr, findings.summary() + u'\n');
    } else {
        print(stdout, findings.text());
    }
    // The outcome's numeric value is the exit code. The usage text gives 0 for no errors and 1 for
    // errors; an unreadable course already returned 2.
    return int(outcome);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Installed before any course file is read, so readers that would show a message box show
    // nothing.
    zv::setServices(std::make_unique<QuietServices>());
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == u"--help" || args[0] == u"-h") {
        print(args.isEmpty() ? stderr : stdout, QString::fromUtf8(kUsage));
        return args.isEmpty() ? 2 : 0;
    }
    // Loaded after help handling and before any subcommand runs.
    zv::check::LoadTables();
    if (args[0] == u"reference") {
        print(stdout, zv::check::ReferenceMarkdown());
        return 0;
    }
    if (args[0] == u"answer") {
        bool allRight = false;
        QString error;
        // ExplainAnswers fills allRight and error. A non-empty error means the arguments could not
        // be used, and the exit code is 2.
        const QString report = zv::check::ExplainAnswers(args.mid(1), allRight, error);
        if (!error.isEmpty()) {
            print(stderr, QStringLiteral("zorvan-check answer: %1\n").arg(error));
            return 2;
        }
        print(stdout, report);
        return allRight ? 0 : 1;
    }
    return checkCourse(args);
}
