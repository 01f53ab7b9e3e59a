// Remote control end to end: the built program starts on a course written in
// the test with --remote, a second run of it sends actions and reads the dump,
// and form_close ends the program. The socket has a name of its own, so no
// other running Zorvan is ever reached.
#include "TestCourse.h"

#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <cstdio>
#include <gtest/gtest.h>
#include <functional>

namespace zv {
namespace {

constexpr int kStartMs = 90000;  // a loaded machine starts the web engine slowly
constexpr int kStepMs = 30000;

struct ClientResult {
    int exitCode = -1;
    QByteArray out;
};

class Remote : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        test::WriteTestCourse(dir_.path());
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        env_.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        env_.insert("ZORVAN_MESSAGE_LOG", dir_.filePath("messages.log"));
        env_.insert("ZORVAN_REMOTE_NAME", "zorvan-test-" + QUuid::createUuid().toString(QUuid::Id128));
        env_.insert("XDG_DATA_HOME", dir_.filePath("data"));      // the journal
        env_.insert("XDG_CONFIG_HOME", dir_.filePath("config"));  // saved positions, favourites
    }
    void TearDown() override {
        if (HasFailure()) {
            QFile log(dir_.filePath("program.log"));
            if (log.open(QIODevice::ReadOnly)) std::fprintf(stderr, "program output:\n%s\n", log.readAll().right(4000).constData());
        }
        if (app_.state() != QProcess::NotRunning) {
            app_.kill();
            app_.waitForFinished(kStepMs);
        }
    }

    ClientResult client(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(env_);
        process.start(ZORVAN_BINARY, arguments);
        if (!process.waitForFinished(kStepMs)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return {process.exitCode(), process.readAllStandardOutput()};
    }

    // Dumps until `ready` holds or the time is up; the last dump either way.
    QJsonObject dumpUntil(const std::function<bool(const QJsonObject&)>& ready, int timeoutMs = kStepMs) {
        QDeadlineTimer deadline(timeoutMs);
        QJsonObject last;
        while (!deadline.hasExpired() && app_.state() == QProcess::Running) {
            const ClientResult dump = client({"--dump"});
            if (dump.exitCode == 0) {
                last = QJsonDocument::fromJson(dump.out).object();
                if (ready(last)) break;
            }
            QThread::msleep(200);
        }
        return last;
    }

    QStringList messages() const {
        QFile log(dir_.filePath("messages.log"));
        if (!log.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
    QProcessEnvironment env_;
    QProcess app_;
};

QJsonObject objectNamed(const QJsonObject& dump, const QString& name) {
    const QJsonArray windows = dump["windows"].toArray();
    if (windows.isEmpty()) return {};
    for (const QJsonValue& value : windows[0].toObject()["objects"].toArray())
        if (value.toObject()["name"].toString().compare(name, Qt::CaseInsensitive) == 0) return value.toObject();
    return {};
}

TEST_F(Remote, SendDumpAndCloseDriveARunningProgram) {
    EXPECT_EQ(client({"--send", "goto*1"}).exitCode, 2) << "nobody listens yet";
    EXPECT_EQ(client({"--dump"}).exitCode, 2);

    app_.setProcessEnvironment(env_);
    // Into a file, so a chatty engine never fills a pipe nobody reads.
    app_.setStandardOutputFile(dir_.filePath("program.log"));
    app_.setStandardErrorFile(dir_.filePath("program.log"), QIODevice::Append);
    app_.start(ZORVAN_BINARY, {"--remote", dir_.path()});
    ASSERT_TRUE(app_.waitForStarted(kStepMs));

    const QJsonObject start = dumpUntil([](const QJsonObject& d) { return !d["windows"].toArray().isEmpty(); }, kStartMs);
    ASSERT_FALSE(start["windows"].toArray().isEmpty()) << "no answer to --dump within " << kStartMs << " ms";
    const QJsonObject window = start["windows"].toArray()[0].toObject();
    EXPECT_EQ(window["description"].toString(), "struct_main.txt;struct_other.txt;struct_show.txt");
    EXPECT_TRUE(window["visible"].toBool());
    const int startPage = window["page"].toInt();

    // A send is answered before its action runs, and an action that arrives
    // while another waits for its page runs inside it: wait for the list.
    ASSERT_EQ(client({"--send", "goto*1"}).exitCode, 0);
    const QJsonObject list = dumpUntil([](const QJsonObject& d) {
        return objectNamed(d, "html")["title"].toString() == QString::fromUtf8("Список");
    });
    ASSERT_EQ(objectNamed(list, "html")["title"].toString(), QString::fromUtf8("Список"));
    ASSERT_EQ(client({"--send", "info*0"}).exitCode, 0);
    const QJsonObject page = dumpUntil([](const QJsonObject& d) {
        return objectNamed(d, "html")["file"].toString().endsWith("t0.htm");
    });
    const QJsonObject html = objectNamed(page, "html");
    EXPECT_TRUE(html["file"].toString().endsWith("t0.htm")) << html["file"].toString().toStdString();
    EXPECT_EQ(html["title"].toString(), QString::fromUtf8(test::kTopics[0].title));
    EXPECT_EQ(html["type"].toString(), "html");
    EXPECT_TRUE(objectNamed(page, "but_info")["down"].toBool());
    EXPECT_FALSE(objectNamed(page, "but_memra")["down"].toBool());
    EXPECT_EQ(objectNamed(page, "label_title")["caption"].toString(), QString::fromUtf8(test::kTopics[0].title));
    EXPECT_TRUE(objectNamed(page, "but_print")["enabled"].toBool());
    EXPECT_NE(page["windows"].toArray()[0].toObject()["page"].toInt(), startPage) << "still on the start page";

    // An action nobody knows reaches the course commands and is reported in the log.
    ASSERT_EQ(client({"--send", "no_such_action"}).exitCode, 0);
    QDeadlineTimer logged(kStepMs);
    while (!messages().contains("no_such_action") && !logged.hasExpired()) QThread::msleep(100);
    EXPECT_EQ(messages(), QStringList{"no_such_action"});

    ASSERT_EQ(client({"--send", "form_close"}).exitCode, 0);
    ASSERT_TRUE(app_.waitForFinished(kStepMs)) << "the program did not end";
    EXPECT_EQ(app_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app_.exitCode(), 0);
    EXPECT_EQ(client({"--send", "goto*1"}).exitCode, 2) << "the socket outlived the program";
}

// A send that opens a modal window holds no later send back: they act in
// that window, as its hot keys would, and the program still ends by a send.
TEST_F(Remote, SendsReachAModalWindowOpenedByASend) {
    app_.setProcessEnvironment(env_);
    app_.setStandardOutputFile(dir_.filePath("program.log"));
    app_.setStandardErrorFile(dir_.filePath("program.log"), QIODevice::Append);
    app_.start(ZORVAN_BINARY, {"--remote", dir_.path()});
    ASSERT_TRUE(app_.waitForStarted(kStepMs));
    const auto windowCount = [](const QJsonObject& d) { return d["windows"].toArray().size(); };
    const QJsonObject start = dumpUntil([&](const QJsonObject& d) { return windowCount(d) > 0; }, kStartMs);
    ASSERT_GT(windowCount(start), 0) << "no answer to --dump within " << kStartMs << " ms";
    const qsizetype before = windowCount(start);

    ASSERT_EQ(client({"--send", "read*test\\before.htm"}).exitCode, 0);
    const QJsonObject reading = dumpUntil([&](const QJsonObject& d) { return windowCount(d) > before; });
    ASSERT_EQ(windowCount(reading), before + 1) << "the reading window did not open";
    EXPECT_EQ(reading["windows"].toArray().last().toObject()["description"].toString(), "struct_read.txt");

    ASSERT_EQ(client({"--send", "form_close*1"}).exitCode, 0);
    const QJsonObject closed = dumpUntil([&](const QJsonObject& d) { return windowCount(d) == before; });
    EXPECT_EQ(windowCount(closed), before) << "the reading window did not close";

    ASSERT_EQ(client({"--send", "form_close"}).exitCode, 0);
    ASSERT_TRUE(app_.waitForFinished(kStepMs)) << "the program did not end";
    EXPECT_EQ(app_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app_.exitCode(), 0);
    EXPECT_EQ(messages(), QStringList{});
}

// Started on a folder with no course (or none at all), the program tells the
// learner once, why and where, and ends with code 1 rather than showing windows.
TEST_F(Remote, NoCourseIsOneMessageAndExitCodeOne) {
    struct Case {
        const char* folder;
        const char* reason;
    } const cases[] = {
        {"empty", "нет файла interface.dat"},
        {"no-such-folder", "такой папки нет"},
    };
    QDir(dir_.path()).mkdir("empty");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        QFile::remove(dir_.filePath("messages.log"));
        const QString folder = dir_.filePath(c.folder);
        const ClientResult run = client({folder});
        EXPECT_EQ(run.exitCode, 1);
        const QStringList shown = messages();
        ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
        EXPECT_TRUE(shown[0].contains(folder)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.reason))) << shown[0].toStdString();
    }
}

TEST_F(Remote, HelpAndVersionNeedNoCourse) {
    const ClientResult help = client({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--remote", "--send", "--dump", "COURSE_DIR", "Коды выхода", "2 —"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    const ClientResult version = client({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.contains(ZORVAN_VERSION)) << version.out.toStdString();
}

// A description value that cannot be read ends neither the start nor the
// program: one message names the file, the section and the key with its value;
// the window's other pages work.
TEST_F(Remote, ABadValueInADescriptionIsShownOnceAndTheProgramGoesOn) {
    QFile other(dir_.filePath("struct_other.txt"));
    ASSERT_TRUE(other.open(QIODevice::Append));
    other.write("\r\n[broken]\r\ntype=button\r\nwidth=abc\r\n[after]\r\ntype=button\r\n");
    other.close();

    app_.setProcessEnvironment(env_);
    app_.setStandardOutputFile(dir_.filePath("program.log"));
    app_.setStandardErrorFile(dir_.filePath("program.log"), QIODevice::Append);
    app_.start(ZORVAN_BINARY, {"--remote", dir_.path()});
    ASSERT_TRUE(app_.waitForStarted(kStepMs));
    const QJsonObject start = dumpUntil([](const QJsonObject& d) { return !d["windows"].toArray().isEmpty(); }, kStartMs);
    ASSERT_FALSE(start["windows"].toArray().isEmpty()) << "the program did not come up";
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    for (const char* part : {"struct_other.txt", "[broken]", "width=abc"})
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(part))) << shown[0].toStdString();
    EXPECT_TRUE(objectNamed(start, "after").isEmpty()) << "the build went on past the bad value";

    ASSERT_EQ(client({"--send", "goto*1"}).exitCode, 0);
    const QJsonObject list = dumpUntil([](const QJsonObject& d) {
        return objectNamed(d, "html")["title"].toString() == QString::fromUtf8("Список");
    });
    EXPECT_EQ(objectNamed(list, "html")["title"].toString(), QString::fromUtf8("Список"));
    ASSERT_EQ(client({"--send", "form_close"}).exitCode, 0);
    ASSERT_TRUE(app_.waitForFinished(kStepMs));
    EXPECT_EQ(app_.exitCode(), 0);
}

}  // namespace
}  // namespace zv
