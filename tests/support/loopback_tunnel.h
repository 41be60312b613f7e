// Sends the application's URL requests for host names a test registered ("portal.test:443") to
// local ports, over an HTTP CONNECT proxy on 127.0.0.1 that joins the two sockets, so TLS runs
// end to end and the certificate is checked against the registered name. Every other CONNECT
// target is refused with 403 and recorded; URL requests to other hosts go without a proxy and
// plain sockets are untouched. Installed as the application's proxy factory while it lives.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>

class LoopbackTunnel
{
public:
    LoopbackTunnel()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
        QNetworkProxyFactory::setApplicationProxyFactory(new Factory(this));
    }
    ~LoopbackTunnel() { QNetworkProxyFactory::setApplicationProxyFactory(nullptr); }
    LoopbackTunnel(const LoopbackTunnel&) = delete;
    LoopbackTunnel& operator=(const LoopbackTunnel&) = delete;

    // "host:port" is joined to 127.0.0.1:localPort.
    void add(const QString& hostAndPort, quint16 localPort) { m_targets[hostAndPort] = localPort; }
    // The CONNECT targets that were refused.
    const QStringList& refused() const { return m_refused; }
    int joined() const { return m_joined; }

private:
    class Factory : public QNetworkProxyFactory
    {
    public:
        explicit Factory(LoopbackTunnel* tunnel) : m_tunnel(tunnel) {}
        QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
        {
            // A URL without a port names its scheme's default.
            const int defaultPort = query.url().scheme() == QLatin1String("http") ? 80 : 443;
            const QString target = query.peerHostName() + QLatin1Char(':') +
                                   QString::number(query.url().port(defaultPort));
            if (query.queryType() == QNetworkProxyQuery::UrlRequest &&
                m_tunnel->m_targets.count(target) != 0)
                return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                      m_tunnel->m_server.serverPort())};
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        }

    private:
        LoopbackTunnel* m_tunnel;
    };

    void accept()
    {
        while (QTcpSocket* client = m_server.nextPendingConnection()) {
            auto* head = new QByteArray;
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, head] {
                if (client->property("joined").toBool())
                    return;
                head->append(client->readAll());
                if (head->size() > 8192) {
                    client->abort();
                    return;
                }
                const int end = head->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                client->setProperty("joined", true);
                const QByteArray rest = head->mid(end + 4);
                const QList<QByteArray> words = head->left(head->indexOf("\r\n")).split(' ');
                const QString target =
                    words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
                const auto found = m_targets.find(target);
                if (words.value(0) != "CONNECT" || found == m_targets.end()) {
                    m_refused.append(target);
                    client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
                    client->disconnectFromHost();
                    return;
                }
                join(client, found->second, rest);
            });
            QObject::connect(client, &QTcpSocket::disconnected, client, [client, head] {
                delete head;
                client->deleteLater();
            });
        }
    }

    void join(QTcpSocket* client, quint16 port, const QByteArray& early)
    {
        ++m_joined;
        auto* upstream = new QTcpSocket(client);
        QPointer<QTcpSocket> guardedClient(client);
        QObject::connect(upstream, &QTcpSocket::connected, client, [client, upstream, early] {
            client->setProperty("established", true);
            upstream->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            if (!early.isEmpty())
                upstream->write(early);
            if (client->bytesAvailable() > 0)
                upstream->write(client->readAll());
            QObject::connect(client, &QTcpSocket::readyRead, upstream,
                             [client, upstream] { upstream->write(client->readAll()); });
        });
        QObject::connect(upstream, &QTcpSocket::readyRead, client,
                         [client, upstream] { client->write(upstream->readAll()); });
        QObject::connect(upstream, &QTcpSocket::disconnected, client,
                         [client] { client->disconnectFromHost(); });
        QObject::connect(client, &QTcpSocket::disconnected, upstream,
                         [upstream] { upstream->disconnectFromHost(); });
        // A target that cannot be reached is answered as a proxy answers it: Qt waits on a
        // tunnel that closes before its answer.
        QObject::connect(upstream, &QTcpSocket::errorOccurred, client,
                         [client, upstream](QAbstractSocket::SocketError) {
                             if (upstream->state() != QAbstractSocket::ConnectedState &&
                                 !client->property("established").toBool())
                                 client->write("HTTP/1.1 502 Bad Gateway\r\n"
                                               "Content-Length: 0\r\n\r\n");
                             client->disconnectFromHost();
                         });
        // Joined streams pass every piece on at once (no wait for the peer's acknowledgement).
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        upstream->connectToHost(QHostAddress::LocalHost, port);
    }

    QTcpServer m_server;
    std::map<QString, quint16> m_targets;
    QStringList m_refused;
    int m_joined = 0;
};
