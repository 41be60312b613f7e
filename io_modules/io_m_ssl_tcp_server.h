// The listening transport of a module script's SSL server: every accepted connection becomes
// a server-mode QSslSocket with the certificate and key of the IO-module runtime, and joins
// the pending connections once its handshake has completed; a failed handshake drops it. No
// more handshakes run at once than the pending-connection limit: a connection beyond it is
// closed at once, and a handshake that has not completed within its time-out is dropped, so a
// client that never speaks does not hold its place for ever.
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

    // How long a handshake may take (10 s); tests shorten it.
    static int handshakeTimeoutMs();
    static void setHandshakeTimeoutMs(int milliseconds);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    int m_handshakes = 0;
};
