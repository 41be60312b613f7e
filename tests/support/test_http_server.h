// A small HTTP/1.1 server on 127.0.0.1 for the tests of the online fixture library and the
// release feed: it answers each GET from a table of canned responses by decoded path (404
// otherwise), or holds the answer back for paths marked silent, records every request with its
// headers and closes each connection after its answer.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <map>
#include <vector>

namespace TestHttp {

struct HttpResponse
{
    int status = 200;
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
};

struct HttpRequest
{
    QByteArray method;
    QString path;
    // Lower-case names.
    QMap<QByteArray, QByteArray> headers;
};

class TestHttpServer : public QObject
{
public:
    using Responder = std::function<HttpResponse(const HttpRequest&)>;

    TestHttpServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool isListening() const { return m_server.isListening(); }
    QString baseUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    void serve(const QString& path, const HttpResponse& response) { m_responses[path] = response; }
    // Answers every path that has no canned response.
    void serveOthers(Responder responder) { m_fallback = std::move(responder); }
    // Computes the answer of the path from its request (before a canned one).
    void serveWith(const QString& path, Responder responder)
    {
        m_responders[path] = std::move(responder);
    }
    void holdBack(const QString& path) { m_held.push_back(path); }

    std::vector<HttpRequest> requests;

    const HttpRequest* requestFor(const QString& path) const
    {
        for (const HttpRequest& request : requests) {
            if (request.path == path)
                return &request;
        }
        return nullptr;
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            QObject::connect(socket, &QTcpSocket::readyRead, this,
                             [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.clear();
        HttpRequest request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = QUrl::fromPercentEncoding(first.value(1));
        for (int n = 1; n < lines.size(); ++n) {
            const QByteArray line = lines[n];
            const int colon = line.indexOf(':');
            if (colon > 0)
                request.headers[line.left(colon).trimmed().toLower()] =
                    line.mid(colon + 1).trimmed();
        }
        requests.push_back(request);
        for (const QString& held : m_held) {
            if (held == request.path)
                return;
        }
        HttpResponse response;
        if (m_responders.count(request.path) != 0)
            response = m_responders[request.path](request);
        else if (m_responses.count(request.path) != 0)
            response = m_responses[request.path];
        else if (m_fallback)
            response = m_fallback(request);
        else
            response.status = 404;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        out += "Connection: close\r\n";
        for (const auto& header : response.headers)
            out += header.first + ": " + header.second + "\r\n";
        out += "\r\n" + response.body;
        socket->write(out);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    std::map<QString, HttpResponse> m_responses;
    std::map<QString, Responder> m_responders;
    Responder m_fallback;
    std::vector<QString> m_held;
    std::map<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace TestHttp
