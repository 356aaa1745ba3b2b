#include "app/single_instance.h"

#include "app/log.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <utility>

namespace {
constexpr int connectMs = 3000;
// The running window answers from its event loop, which a start still loading its window
// (seconds under a sanitizer) has not entered yet.
constexpr int answerMs = 20000;
// A first start between taking the lock and listening: the later one waits this long.
constexpr int startingMs = 30000;
constexpr qint64 maxMessageBytes = 64 * 1024;
const QByteArray ack = "ok\n";
} // namespace

SingleInstance::SingleInstance(const QString &profileFolder, QObject *parent)
    : QObject(parent)
    , m_name(serverName(profileFolder))
    , m_lock(QDir::temp().filePath(m_name + QStringLiteral(".lock")))
{
    // Stale only when its process is gone, however long a window has been open.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::serverName(const QString &profileFolder)
{
    const QFileInfo info(profileFolder);
    const QString canonical = info.canonicalFilePath();
    // The home folder tells two users' identical --config-dir paths apart.
    const QByteArray key = (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toUtf8() + '\n'
        + QDir::homePath().toUtf8();
    return QStringLiteral("glyphwick-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

SingleInstance::Role SingleInstance::claim(const QStringList &args)
{
    const QDeadlineTimer deadline(startingMs);
    bool lockHeld = false;
    do {
        if (handOver(args))
            return HandedOver;
        if (m_lock.tryLock(0)) {
            lockHeld = true;
            break;
        }
        // Another start holds the lock and is not listening yet.
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    if (!lockHeld)
        return NoAnswer;
    return listen() ? First : NoAnswer;
}

bool SingleInstance::handOver(const QStringList &args)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(connectMs))
        return false;
    socket.write(QJsonDocument(QJsonArray::fromStringList(args)).toJson(QJsonDocument::Compact) + '\n');
    if (!socket.waitForBytesWritten(answerMs))
        return false;
    QByteArray answer;
    const QDeadlineTimer deadline(answerMs);
    while (!answer.endsWith('\n') && !deadline.hasExpired()
        && socket.waitForReadyRead(int(deadline.remainingTime())))
        answer += socket.readAll();
    return answer == ack;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a window that crashed: the lock was its, and is now this process's.
    QLocalServer::removeServer(m_name);
    if (!m_server->listen(m_name)) {
        qCWarning(lcApp).noquote() << "one window per profile: cannot listen on" << m_name
                                   << m_server->errorString();
        // The window still opens; a later start then opens its own.
        return true;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->bytesAvailable() > maxMessageBytes) {
                    socket->abort();
                    return;
                }
                if (!socket->canReadLine())
                    return;
                const QJsonDocument doc = QJsonDocument::fromJson(socket->readLine(maxMessageBytes));
                QStringList args;
                for (const QJsonValue &v : doc.array())
                    args.append(v.toString());
                socket->write(ack);
                socket->flush();
                socket->disconnectFromServer();
                if (!args.isEmpty())
                    deliver(args);
            });
        }
    });
    return true;
}

void SingleInstance::deliver(const QStringList &args)
{
    if (m_delivering)
        Q_EMIT argumentsReceived(args);
    else
        m_waiting.append(args);
}

void SingleInstance::startDelivering()
{
    m_delivering = true;
    const QList<QStringList> waiting = std::exchange(m_waiting, {});
    for (const QStringList &args : waiting)
        Q_EMIT argumentsReceived(args);
}
