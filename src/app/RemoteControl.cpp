#include "app/RemoteControl.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <unistd.h>

namespace zv {
namespace {

constexpr int kTimeoutMs = 10000;

// Sends one request line and reads the whole answer; nullopt when nobody listens.
std::optional<QByteArray> request(const QString& name, const QByteArray& line) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kTimeoutMs)) return std::nullopt;
    socket.write(line + '\n');
    socket.waitForBytesWritten(kTimeoutMs);
    QByteArray answer;
    while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(kTimeoutMs))
        answer += socket.readAll();
    answer += socket.readAll();
    return answer;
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
        if (request(name, "ping")) return false;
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
            QByteArray answer = "error\n";
            if (verb == u"send") {
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
                pending_.enqueue(line.section(u'\t', 1));
                // Dispatch from the event loop, not from inside this socket's
                // handler: the action may open a modal window.
                QTimer::singleShot(0, this, &RemoteServer::runPending);
                return;
            }
            if (verb == u"dump") answer = onDump_();
            if (verb == u"ping") answer = "ok\n";
            socket->write(answer);
            socket->disconnectFromServer();
        });
    }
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

int remoteSend(const QString& action, const QString& name) {
    const auto answer = request(name, "send\t" + action.toUtf8());
    return answer && answer->startsWith("ok") ? 0 : 2;
}

int remoteDump(QByteArray& json, const QString& name) {
    const auto answer = request(name, "dump");
    if (!answer || answer->startsWith("error")) return 2;
    json = *answer;
    return 0;
}

}  // namespace zv
