#include "app/RemoteControl.h"

#include <QApplication>
#include <QLocalServer>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

namespace zv {
namespace {

const QString kMsgNotListening = QStringLiteral("Zorvan не запущен с ключом --remote");
const QString kMsgNoAnswer = QStringLiteral("Zorvan не ответил за %1 с");
const QString kMsgRefused = QStringLiteral("Zorvan не принял запрос");

enum class Reply { Answer, NoServer, NoAnswer };
struct Outcome {
    Reply reply;
    QByteArray answer;
};

// Sends one request line and reads the whole answer, which ends when the
// program closes the connection. An answer still open at the deadline is none.
Outcome request(const QString& name, const QByteArray& line, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return {Reply::NoServer, {}};
    socket.write(line + '\n');
    socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    QByteArray answer;
    while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired() &&
           socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        answer += socket.readAll();
    answer += socket.readAll();
    const bool whole = socket.state() != QLocalSocket::ConnectedState && !answer.isEmpty();
    return {whole ? Reply::Answer : Reply::NoAnswer, answer};
}

// The exit code of a client run, with the reason on failure.
int failed(Reply reply, int timeoutMs, QString* problem) {
    if (problem)
        *problem = reply == Reply::NoServer ? kMsgNotListening
                   : reply == Reply::NoAnswer ? kMsgNoAnswer.arg(timeoutMs / 1000)
                                              : kMsgRefused;
    return 2;
}

}  // namespace

RemoteServer::RemoteServer(SendHandler onSend, DumpHandler onDump, QObject* parent)
    : QObject(parent), onSend_(std::move(onSend)), onDump_(std::move(onDump)),
      server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &RemoteServer::serveNext);
}

// ZORVAN_REMOTE_NAME gives a socket of its own, so tests and side-by-side runs
// never reach a program they did not start.
QString RemoteServer::defaultName() {
    const QString name = qEnvironmentVariable("ZORVAN_REMOTE_NAME");
    return name.isEmpty() ? QStringLiteral("zorvan-remote-%1").arg(getuid()) : name;
}

bool RemoteServer::listen(const QString& name) {
    // A socket file left by a crashed run would block the name; a live owner answers.
    if (!server_->listen(name)) {
        if (request(name, "ping", kRemoteTimeoutMs).reply == Reply::Answer) return false;
        QLocalServer::removeServer(name);
        return server_->listen(name);
    }
    return true;
}

void RemoteServer::serveNext() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            const QString line = QString::fromUtf8(socket->readLine()).chopped(1);
            const QString verb = line.section(u'\t', 0, 0);
            if (verb == u"send") {
                answer(socket, "ok\n");
                pending_.enqueue(line.section(u'\t', 1));
                // Dispatch from the event loop, not from inside this socket's
                // handler: the action may open a modal window.
                QTimer::singleShot(0, this, &RemoteServer::runPending);
                return;
            }
            if (verb == u"dump") {
                // Gathered from the event loop too: the dump may wait on a page
                // while the client gives up and its socket goes away.
                QTimer::singleShot(0, this, [this, client = QPointer<QLocalSocket>(socket)] {
                    const QByteArray dump = onDump_();
                    if (client) answer(client, dump);  // a client that left gets nothing
                });
                return;
            }
            answer(socket, verb == u"ping" ? "ok\n" : "error\n");
        });
    }
}

void RemoteServer::answer(QLocalSocket* socket, const QByteArray& text) {
    if (socket->state() != QLocalSocket::ConnectedState) return;
    socket->write(text);
    socket->flush();
    socket->disconnectFromServer();
}

// Actions wait for the one before them, even when it waits for a page in a
// nested event loop, so a script's sends take effect in order. An action that
// opened a modal window holds nothing back: while that window is up, later
// sends run in it, one level deeper.
void RemoteServer::runPending() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!running_.empty() && running_.back() == modal) return;
    running_.push_back(modal);
    while (!pending_.isEmpty()) onSend_(pending_.dequeue());
    running_.pop_back();
}

int remoteSend(const QString& action, QString* problem, const QString& name, int timeoutMs) {
    const Outcome outcome = request(name, "send\t" + action.toUtf8(), timeoutMs);
    if (outcome.reply != Reply::Answer) return failed(outcome.reply, timeoutMs, problem);
    return outcome.answer.startsWith("ok") ? 0 : failed(Reply::Answer, timeoutMs, problem);
}

int remoteDump(QByteArray& json, QString* problem, const QString& name, int timeoutMs) {
    const Outcome outcome = request(name, "dump", timeoutMs);
    if (outcome.reply != Reply::Answer) return failed(outcome.reply, timeoutMs, problem);
    if (outcome.answer.startsWith("error")) return failed(Reply::Answer, timeoutMs, problem);
    json = outcome.answer;
    return 0;
}

}  // namespace zv
