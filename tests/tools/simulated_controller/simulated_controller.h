// A controller as the network sees it, for the tests: it answers the discovery requests it hears
// on UDP port 38007 with its beacon, as the controllers' own answering side does. Used in-process
// by the tests and, as the program tessaro-simulated-controller, inside a network namespace, so
// that discovery meets it as it would meet hardware. It speaks only through the message codec.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>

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

signals:
    void requestAnswered(const QHostAddress& requester, quint16 port);

private:
    void readRequests();
    void answer(const QHostAddress& requester, quint16 port);

    Identity m_identity;
    QUdpSocket* m_socket = nullptr;
    QHostAddress m_address;
    quint32 m_netmask = 0;
    int m_answered = 0;
};
