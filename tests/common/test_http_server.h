#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 (port chosen by the system) for tests that need a
// real network path. Each request is answered from a route table and the connection is
// then closed ("Connection: close"), so every request is one connection.
//
//     TestHttpServer server;
//     QVERIFY(server.start());                       // or startTls(cert, key) for https
//     server.setRoute("/s/abeezee/v1/a.ttf", TestHttpServer::Response::ok(bytes, "font/ttf"));
//     server.setRoute("/gone", TestHttpServer::Response::withStatus(404));
//     server.setRoute("/html", TestHttpServer::Response::ok("<html>", "text/html"));
//     server.setRoute("/moved", TestHttpServer::Response::redirect(QUrl("http://127.0.0.1:1/x")));
//     auto r = TestHttpServer::Response::ok(bytes);
//     r.misbehaviour = TestHttpServer::Truncate; r.cutAfter = 100;  // or Stall, Reset, ...
//     server.setRoute("/cut", r);
//     ... client requests server.url("/s/abeezee/v1/a.ttf") ...
//     QCOMPARE(server.requestCount("/s/abeezee/v1/a.ttf"), 1);
//
// Paths without a route get a 404. A route is matched on the path with its query first,
// then on the path alone. The log records every request as it arrives, even ones whose
// answer never comes (stalls).
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    enum Misbehaviour
    {
        Normal,
        Stall, // read the request, send nothing, keep the connection open
        StallAfterHeaders, // send the headers (full Content-Length), then nothing
        Reset, // send headers and cutAfter body bytes, then abort (TCP reset)
        Truncate, // send headers (full Content-Length) and cutAfter body bytes, then close cleanly
    };

    struct Response
    {
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QList<QPair<QByteArray, QByteArray>> headers; // extra headers, e.g. {"Location", url}
        QByteArray body;
        Misbehaviour misbehaviour = Normal;
        qint64 cutAfter = 0; // body bytes sent before Reset / Truncate
        int delayMs = 0; // wait this long before answering (any misbehaviour)
        bool withLength = true; // false: no Content-Length, the body ends when the connection does

        static Response ok(
            const QByteArray &body, const QByteArray &contentType = "application/octet-stream");
        static Response withStatus(int code, const QByteArray &body = {});
        static Response redirect(const QUrl &to, int code = 302);
        static Response fromFile(
            const QString &path, const QByteArray &contentType = "application/octet-stream");
    };

    struct Request
    {
        QByteArray method;
        QString path; // with the query, as sent
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    explicit TestHttpServer(QObject *parent = nullptr);
    ~TestHttpServer() override;

    bool start(); // plain http on 127.0.0.1, port 0
    // https with the given identity; the client must trust the certificate (see tests/data/tls).
    bool startTls(const QSslCertificate &certificate, const QSslKey &key);
    void stop(); // stops listening and drops every open connection (stalled ones too)
    bool isListening() const;

    quint16 port() const { return m_port; }
    QUrl baseUrl() const; // "http://127.0.0.1:PORT" (https after startTls)
    QUrl url(const QString &path) const;

    void setRoute(const QString &path, const Response &response);
    void removeRoute(const QString &path);
    void clearRoutes();

    int requestCount(const QString &path) const; // path with query, as requested
    int totalRequests() const { return int(m_log.size()); }
    QList<Request> requests() const { return m_log; }
    QStringList requestedPaths() const;
    void clearLog();
    int openConnections() const;

Q_SIGNALS:
    void requestReceived(const QString &path);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);
    void send(QTcpSocket *socket, const Response &response);

    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    bool m_tls = false;
    QHash<QString, Response> m_routes;
    QList<Request> m_log;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_sockets;
};
