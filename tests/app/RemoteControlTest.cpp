// The remote control's socket on its own: a client that gives up never harms
// the program, and a client that gets no answer says so with exit code 2.
// Clients block, so each runs on a thread of its own while the test's event
// loop serves.
#include "app/RemoteControl.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QUuid>
#include <future>
#include <gtest/gtest.h>

namespace zv {
namespace {

QString uniqueName() { return "zorvan-test-" + QUuid::createUuid().toString(QUuid::Id128); }

// Serves events until the client on the other thread is done.
template <typename T>
T serveUntil(std::future<T>& client) {
    while (client.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return client.get();
}

void serveFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct DumpResult {
    int code;
    QByteArray json;
    QString problem;
};

std::future<DumpResult> dumpAsync(const QString& name, int timeoutMs) {
    return std::async(std::launch::async, [name, timeoutMs] {
        DumpResult result;
        result.code = remoteDump(result.json, &result.problem, name, timeoutMs);
        return result;
    });
}

// The dump waits on a page (a nested loop, as reading form fields does) longer
// than the client waits; the client leaves, its socket goes, and the late
// answer is dropped. The program then still answers the next client.
TEST(RemoteControl, AnAbandonedDumpIsDroppedAndTheProgramGoesOn) {
    int dumps = 0;
    RemoteServer server([](const QString&) {},
                        [&dumps] {
                            if (dumps++ == 0) serveFor(1500);
                            return QByteArray("{\"windows\":[]}\n");
                        });
    const QString name = uniqueName();
    ASSERT_TRUE(server.listen(name));

    auto abandoned = dumpAsync(name, 300);
    const DumpResult gaveUp = serveUntil(abandoned);
    EXPECT_EQ(gaveUp.code, 2);
    EXPECT_TRUE(gaveUp.json.isEmpty());
    EXPECT_TRUE(gaveUp.problem.contains("не ответил")) << gaveUp.problem.toStdString();
    serveFor(2000);  // the slow dump ends and meets a client that is gone
    EXPECT_EQ(dumps, 1);

    auto next = dumpAsync(name, 5000);
    const DumpResult answered = serveUntil(next);
    EXPECT_EQ(answered.code, 0);
    EXPECT_EQ(answered.json, "{\"windows\":[]}\n");
    EXPECT_EQ(dumps, 2);
}

// No program, a program that never answers, one that closes without a word, and
// one that refuses: all exit code 2 with the reason, nothing written out.
TEST(RemoteControl, NoWholeAnswerIsExitCodeTwoWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(QLocalSocket*)> serve;  // none: no program listens
        const char* reason;
    };
    const Case cases[] = {
        {"nobody listens", nullptr, "не запущен"},
        {"silent", [](QLocalSocket*) {}, "не ответил"},
        {"closes at once", [](QLocalSocket* s) { s->disconnectFromServer(); }, "не ответил"},
        {"refuses",
         [](QLocalSocket* s) {
             s->write("error\n");
             s->flush();
             s->disconnectFromServer();
         },
         "не принял"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = uniqueName();
        QLocalServer server;
        if (c.serve) {
            ASSERT_TRUE(server.listen(name));
            QObject::connect(&server, &QLocalServer::newConnection, [&] {
                QLocalSocket* socket = server.nextPendingConnection();
                QObject::connect(socket, &QLocalSocket::readyRead, [socket, &c] {
                    if (socket->canReadLine()) c.serve(socket);
                });
            });
        }
        auto dump = dumpAsync(name, 300);
        const DumpResult result = serveUntil(dump);
        EXPECT_EQ(result.code, 2);
        EXPECT_TRUE(result.json.isEmpty());
        EXPECT_TRUE(result.problem.contains(QString::fromUtf8(c.reason))) << result.problem.toStdString();

        auto send = std::async(std::launch::async, [&name] {
            QString problem;
            return remoteSend("go_info", &problem, name, 300);
        });
        EXPECT_EQ(serveUntil(send), 2);
    }
}

}  // namespace
}  // namespace zv
