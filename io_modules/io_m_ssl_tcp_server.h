// The listening transport of a module script's SSL server: every accepted connection becomes
// a server-mode QSslSocket with the certificate and key of the IO-module runtime, and joins
// the pending connections once its handshake has completed; a failed handshake drops it. No
// more handshakes run at once than the pending-connection limit: a connection beyond it is
// closed at once.
#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class IoMSslTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    // Reads the PEM certificate and private key from the two files (they may be one file).
    IoMSslTcpServer(const QString& certificatePath, const QString& keyPath);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    int m_handshakes = 0;
};
