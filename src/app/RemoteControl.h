#pragma once
// Remote control of a running Zorvan for kiosks, scripted demos and checks:
// a local socket readable only by the user. One request per connection, one
// line: "send\t<action>" or "dump"; the answer is "ok", "error" or the dump.
// Sent actions run one after another; while one waits in a modal window it
// opened, later ones run in that window.
#include <QObject>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace zv {

class RemoteServer : public QObject {
public:
    using SendHandler = std::function<void(const QString& action)>;
    using DumpHandler = std::function<QByteArray()>;

    RemoteServer(SendHandler onSend, DumpHandler onDump, QObject* parent = nullptr);
    // False when another program already listens under the same name.
    bool listen(const QString& name = defaultName());

    static QString defaultName();

private:
    void serveNext();
    // Writes the whole answer and closes; a client that has gone gets nothing.
    void answer(QLocalSocket* socket, const QByteArray& text);
    void runPending();

    SendHandler onSend_;
    DumpHandler onDump_;
    QLocalServer* server_;
    QQueue<QString> pending_;
    // The modal window (or none) on top when each running level began.
    QList<QPointer<QWidget>> running_;
};

// Client side, for `zorvan --send` and `zorvan --dump`. Exit codes: 0 done; 2
// when no program listens, none answered within the time, or the answer is an
// error; `problem` then says which, for standard error.
constexpr int kRemoteTimeoutMs = 10000;
int remoteSend(const QString& action, QString* problem = nullptr,
               const QString& name = RemoteServer::defaultName(), int timeoutMs = kRemoteTimeoutMs);
int remoteDump(QByteArray& json, QString* problem = nullptr,
               const QString& name = RemoteServer::defaultName(), int timeoutMs = kRemoteTimeoutMs);

}  // namespace zv
