// A controller as the network sees it, for the tests: it answers the discovery requests it hears
// on UDP port 38007 with its beacon, as the controllers' own answering side does. Used in-process
// by the tests and, as the program tessaro-simulated-controller, inside a network namespace, so
// that discovery meets it as it would meet hardware; on its beacon's port it opens controller
// sessions. It speaks only through the message codec.
#pragma once

#include "network/message/session_payloads.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

class SimulatedController : public QObject
{
    Q_OBJECT

public:
    // What the beacon says.
    struct Identity
    {
        // The model name, as the beacon's "type" gives it.
        QString type = QStringLiteral("GNL");
        QString serial = QStringLiteral("1000");
        QString version = QStringLiteral("1.0.0");
        std::uint16_t port = 38008;
        QString subnet;
        QString web;
        QString multicastKey;
        bool uninitialised = false;
        // How many controllers answer: each request gets this many replies, the serials
        // counting up from `serial` when it is a number.
        int count = 1;
        // The session's rights word and key in AUTH_SESSION_INFO; no session info when silent.
        std::uint32_t rights = 0x4;
        std::uint32_t sessionKey = 0x5EED;
        bool silent = false;
    };

    explicit SimulatedController(const Identity& identity, QObject* parent = nullptr);
    ~SimulatedController() override;

    // The beacon text of the count-th controller (0 the first).
    QString beaconText(int which = 0) const;

    // Binds port 38007 on all addresses with address reuse and joins the discovery group on the
    // interface that holds the address (netmask by prefix length). False when either fails.
    bool start(const QHostAddress& address, int prefixLength);
    // The first multicast-capable interface with a non-loopback IPv4 address; false when
    // there is none or start fails.
    bool startOnFirstInterface();
    void stop();

    int requestsAnswered() const { return m_answered; }
    // The type of every message the sessions received, in order.
    const std::vector<std::uint16_t>& received() const { return m_received; }

signals:
    void requestAnswered(const QHostAddress& requester, quint16 port);
    // Each message a session received, as it arrives.
    void messageReceived(quint16 type);

private:
    void readRequests();
    void answer(const QHostAddress& requester, quint16 port);
    // What INFO says: the beacon's identity.
    NetMessage::InfoRecord infoRecord() const;
    // The TCP side on the beacon's port: the session info on every new session, STATUS for
    // STATUS_REQUEST, INFO for INFO_REQUEST.
    void acceptSession();
    void readSession(QTcpSocket* session);

    Identity m_identity;
    QUdpSocket* m_socket = nullptr;
    QTcpServer* m_server = nullptr;
    std::vector<std::uint16_t> m_received;
    QHostAddress m_address;
    quint32 m_netmask = 0;
    int m_answered = 0;
};
