// Tells the node controller which IPv4 interfaces it can discover nodes on: each poll reports
// an interface that is up and can multicast as added (its first non-loopback IPv4 address whose
// subnet no other added interface holds), and one that went away, went down or changed its
// address as removed. The interfaces come from a source callable, the system's by default (which
// lists nothing while the network scope confines the program); tests hand in their own.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class NetworkInterfaceMonitor
{
public:
    enum InterfaceState { Added = 0, Removed = 2 };

    struct Interface
    {
        int index = 0;
        // Up and able to multicast.
        bool usable = false;
        QList<QNetworkAddressEntry> addresses;
    };

    using InterfaceSource = std::function<std::vector<Interface>()>;
    // State, interface index, IPv4 address and prefix length; an added interface is recorded
    // only when the callback answers true.
    using StateCallback = std::function<bool(InterfaceState, int, const QHostAddress&, int)>;

    explicit NetworkInterfaceMonitor(InterfaceSource source = systemInterfaces);

    // QNetworkInterface::allInterfaces(); nothing while the program is confined.
    static std::vector<Interface> systemInterfaces();

    // Installs the callback and polls at once.
    void setCallback(StateCallback callback);
    void poll();
    // Forgets every interface and the callback, reporting nothing.
    void clear();

private:
    struct Subnet
    {
        quint32 network = 0;
        int prefixLength = 0;
        bool operator==(const Subnet& other) const
        {
            return network == other.network && prefixLength == other.prefixLength;
        }
    };
    struct Recorded
    {
        QHostAddress address;
        int prefixLength = 0;
    };

    bool subnetTaken(const Subnet& subnet) const;
    void consider(const Interface& networkInterface, std::map<int, bool>& confirmed);

    InterfaceSource m_source;
    StateCallback m_callback;
    std::map<int, Subnet> m_subnets;
    std::map<int, Recorded> m_addresses;
};
