/*
 * Answers HTTP requests from a route table, with faults on demand, all driven by the event loop of
 * the thread it lives in. Each accepted socket gets a buffer that grows until it holds a whole
 * request; the request is then logged, matched to a route and answered at once or after a delay. A
 * response's misbehaviour decides how much is sent and how the connection ends. The routes, the
 * log and the port outlive stop(), while sockets and buffers do not.
 */
#include "test_http_server.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace {
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// A reset, not a clean close: the client must see the connection broken mid-body.
void resetConnection(QTcpSocket *socket)
{
#ifdef Q_OS_UNIX
    const qintptr fd = socket->socketDescriptor();
    if (fd >= 0) {
        // Linger switched on with a time of zero makes the close that follows send a reset and
        // drop unsent data, instead of the usual orderly shutdown.
        struct linger lin
        {
            1, 0
        };
        ::setsockopt(int(fd), SOL_SOCKET, SO_LINGER, &lin, sizeof lin);
    }
#endif
    socket->abort();
}

// On a TLS socket bytesToWrite() counts only the plain text still waiting, so the encrypted bytes
// not yet written to the network are added.
qint64 pendingBytes(QTcpSocket *socket)
{
    qint64 n = socket->bytesToWrite();
    if (auto *ssl = qobject_cast<QSslSocket *>(socket))
        n += ssl->encryptedBytesToWrite();
    return n;
}
} // namespace

TestHttpServer::Response TestHttpServer::Response::ok(const QByteArray &body, const QByteArray &contentType)
{
    Response r;
    r.body = body;
    r.contentType = contentType;
    return r;
}

TestHttpServer::Response TestHttpServer::Response::withStatus(int code, const QByteArray &body)
{
    Response r;
    r.status = code;
    r.contentType = "text/plain";
    // Only a null body is replaced by the reason phrase; an empty but non-null one, such as
    // QByteArray(""), stays empty.
    r.body = body.isNull() ? reasonPhrase(code) : body;
    return r;
}

TestHttpServer::Response TestHttpServer::Response::redirect(const QUrl &to, int code)
{
    Response r = withStatus(code, {});
    r.headers.append({ "Location", to.toEncoded() });
    return r;
}

TestHttpServer::Response TestHttpServer::Response::fromFile(
    const QString &path, const QByteArray &contentType)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("TestHttpServer: cannot read fixture %s", qPrintable(path));
        return withStatus(500, "fixture missing");
    }
    return ok(f.readAll(), contentType);
}

TestHttpServer::TestHttpServer(QObject *parent)
    : QObject(parent)
{ }

TestHttpServer::~TestHttpServer()
{
    stop();
}

bool TestHttpServer::start()
{
    stop();
    m_tls = false;
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::onNewConnection);
    // m_port is 0 before the first start, which lets the system choose; later starts ask for the
    // port kept from then and fail if it is taken.
    if (!m_server->listen(QHostAddress::LocalHost, m_port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

bool TestHttpServer::startTls(const QSslCertificate &certificate, const QSslKey &key)
{
    stop();
    m_tls = true;
    auto *server = new QSslServer(this);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    config.setPrivateKey(key);
    // The server asks the client for no certificate; this does not affect how the client checks
    // the server's.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(config);
    m_server = server;
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::onNewConnection);
    if (!m_server->listen(QHostAddress::LocalHost, m_port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

// Stopping keeps the port, so a restarted server answers at the same address.
void TestHttpServer::stop()
{
    // abort() may emit disconnected at once, and that handler edits m_buffers but not m_sockets,
    // so this loop can go on. Entries are null for sockets already deleted.
    for (const QPointer<QTcpSocket> &s : std::as_const(m_sockets)) {
        if (s) {
            s->abort();
            s->deleteLater();
        }
    }
    m_sockets.clear();
    m_buffers.clear();
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
}

bool TestHttpServer::isListening() const
{
    return m_server && m_server->isListening();
}

QUrl TestHttpServer::baseUrl() const
{
    QUrl u;
    u.setScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"));
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(m_port);
    return u;
}

QUrl TestHttpServer::url(const QString &path) const
{
    // Plain joining of text: the path must begin with a slash, and a query in it stays a query.
    return QUrl(baseUrl().toString() + path);
}

void TestHttpServer::setRoute(const QString &path, const Response &response)
{
    m_routes.insert(path, response);
}
void TestHttpServer::removeRoute(const QString &path)
{
    m_routes.remove(path);
}
void TestHttpServer::clearRoutes()
{
    m_routes.clear();
}

int TestHttpServer::requestCount(const QString &path) const
{
    int n = 0;
    // The comparison adds 0 or 1. Queries count as part of the path, so a request for "/a?x=1" is
    // not counted under "/a".
    for (const Request &r : m_log)
        n += r.path == path;
    return n;
}

QStringList TestHttpServer::requestedPaths() const
{
    QStringList paths;
    for (const Request &r : m_log)
        paths.append(r.path);
    return paths;
}

void TestHttpServer::clearLog()
{
    m_log.clear();
}

int TestHttpServer::openConnections() const
{
    int n = 0;
    for (const QPointer<QTcpSocket> &s : m_sockets)
        n += s && s->state() == QAbstractSocket::ConnectedState;
    return n;
}

void TestHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_sockets.append(socket);
        m_buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Data that came in before readyRead was connected may bring no further signal, so it is
        // read here.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void TestHttpServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_buffers.find(socket);
    // No buffer means that this connection's request was already taken or that the socket has
    // disconnected.
    if (it == m_buffers.end())
        return;
    it->append(socket->readAll());
    const QByteArray &buf = *it;
    const qsizetype headerEnd = buf.indexOf("\r\n\r\n");
    // The headers are still incomplete; the buffer is kept and the next readyRead tries again.
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buf.left(headerEnd).split('\n');
    Request request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = QString::fromLatin1(requestLine.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // A missing or unreadable length converts to 0, so such a request is complete once its headers
    // are.
    const qint64 bodyLength = request.headers.value("content-length").toLongLong();
    // The 4 is the blank line's "\r\n\r\n": with headerEnd at 50 and a length of 10, the request
    // is complete at 64 bytes.
    if (buf.size() < headerEnd + 4 + bodyLength)
        return;
    // buf refers to the entry erased next, so the body has to be copied out first.
    request.body = buf.mid(headerEnd + 4, bodyLength);
    m_buffers.erase(it); // one request per connection; anything after it is ignored
    answer(socket, request);
}

void TestHttpServer::answer(QTcpSocket *socket, const Request &request)
{
    // Logged before the signal, so a directly connected slot already finds the request in the log.
    m_log.append(request);
    Q_EMIT requestReceived(request.path);
    Response response = Response::withStatus(404);
    const QString pathOnly = request.path.section(QLatin1Char('?'), 0, 0);
    if (m_routes.contains(request.path))
        response = m_routes.value(request.path);
    else if (m_routes.contains(pathOnly))
        response = m_routes.value(pathOnly);
    if (response.delayMs > 0) {
        // The client may leave or stop() may run during the wait, so the socket is held weakly.
        // The response is a copy: changing the route meanwhile does not alter this answer.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, response] {
            if (guard)
                send(guard, response);
        });
    } else {
        send(socket, response);
    }
}

void TestHttpServer::send(QTcpSocket *socket, const Response &response)
{
    if (response.misbehaviour == Stall)
        return;
    // Content-Length gives the full body size even when less will be sent. With a body of 1000
    // bytes and cutAfter 100, a truncated answer promises 1000 and delivers 100, which is how the
    // client can tell.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
        + "\r\nContent-Type: " + response.contentType
        + (response.withLength ? "\r\nContent-Length: " + QByteArray::number(response.body.size())
                               : QByteArray())
        + "\r\nConnection: close\r\n";
    for (const auto &h : response.headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "\r\n";
    socket->write(head);
    switch (response.misbehaviour) {
    case Normal:
        socket->write(response.body);
        // Closes only after the bytes already queued have been written, so the body is not cut
        // short.
        socket->disconnectFromHost();
        break;
    case Stall:
    case StallAfterHeaders:
        // The connection is left open, with no more data, until the client closes it or stop()
        // aborts it.
        socket->flush();
        break;
    case Truncate:
        socket->write(response.body.left(response.cutAfter));
        socket->disconnectFromHost();
        break;
    case Reset: {
        socket->write(response.body.left(response.cutAfter));
        // Reset only once the partial body has left, so the client sees it first.
        QPointer<QTcpSocket> guard(socket);
        // A child of the socket, so the polling ends with it if the client goes away first.
        auto *poll = new QTimer(socket);
        connect(poll, &QTimer::timeout, socket, [guard, poll] {
            if (!guard || pendingBytes(guard) > 0)
                return;
            poll->stop();
            // Empty buffers here only mean that the system has taken the bytes. The pause gives
            // the client time to read them, since a reset can discard data it has received but not
            // yet read.
            QTimer::singleShot(50, guard, [guard] {
                if (guard)
                    resetConnection(guard);
            });
        });
        poll->start(5);
        break;
    }
    }
}
