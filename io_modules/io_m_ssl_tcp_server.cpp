#include "io_modules/io_m_ssl_tcp_server.h"

#include <QFile>
#include <QSslSocket>
#include <QTimer>

#include <atomic>

namespace {

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSslKey pemKey(const QByteArray& data)
{
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        QSslKey key(data, algorithm, QSsl::Pem);
        if (!key.isNull())
            return key;
    }
    return QSslKey();
}

std::atomic<int> handshakeTimeout{10 * 1000};

} // namespace

IoMSslTcpServer::IoMSslTcpServer(const QString& certificatePath, const QString& keyPath)
{
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromData(fileContent(certificatePath), QSsl::Pem);
    if (!certificates.isEmpty())
        m_certificate = certificates.first();
    m_key = pemKey(fileContent(keyPath));
}

int IoMSslTcpServer::handshakeTimeoutMs()
{
    return handshakeTimeout.load();
}

void IoMSslTcpServer::setHandshakeTimeoutMs(int milliseconds)
{
    handshakeTimeout = milliseconds;
}

void IoMSslTcpServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Peers that never finish their handshake must not hold descriptors without bound.
    if (m_handshakes >= maxPendingConnections()) {
        socket->abort();
        delete socket;
        return;
    }
    ++m_handshakes;
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    connect(socket, &QSslSocket::encrypted, this, [this, socket, timeout] {
        timeout->stop();
        socket->disconnect(this);
        --m_handshakes;
        addPendingConnection(socket);
        emit newConnection();
    });
    // Until its handshake completes the connection is this server's to drop.
    const auto drop = [this, socket, timeout] {
        timeout->stop();
        socket->disconnect(this);
        --m_handshakes;
        socket->abort();
        socket->deleteLater();
    };
    connect(socket, &QAbstractSocket::errorOccurred, this, drop);
    connect(timeout, &QTimer::timeout, this, drop);
    timeout->start(handshakeTimeoutMs());
    socket->startServerEncryption();
}
