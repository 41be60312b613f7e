// KiNETAPI: the program's own KiNET client. One UDP link at a time, bound to one local IPv4
// interface, broadcasts discovery datagrams on port 6038, asks each power supply that answers
// for its port table and details and hands every answer to a callback as a DiscoveryReport; it
// can also send level data (version 1 DMX-out, version 2 port-out) and the port-out sync. The
// KiNET discovery worker calls discoverSupplies on its own thread and cancelDiscovery from the
// user interface. While the network scope confines the program to loopback the link does not
// open.
#pragma once

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

class KiNETAPI
{
public:
    static constexpr uint16_t port = 6038;
    // One outgoing (and one incoming) datagram at most.
    static constexpr std::size_t bufferSize = 1472;

    // Where the record form of sendDmx sends: version 1 or other, the ChromASIC start code, the
    // supply's address (host order) and its port.
    struct OutputAddress
    {
        uint16_t version = 1;
        bool chromasicStartCode = false;
        uint32_t address = 0;
        uint8_t port = 0;
    };

    // One answer of a discovery; valid only during the callback. Fields a kind does not use are
    // zero or empty.
    struct DiscoveryReport
    {
        enum Kind : int32_t {
            Progress = 0,    // number: percent done
            SupplyFound = 1, // address, number (protocol version), value64, value32b, mac, texts
            PortTable = 2,   // address, ports
            PortValue32 = 3, // address, number (port index), value32
            PortSum32 = 4,   // as 3
            PortValue64 = 5, // address, number (port index), value64
            PortValue48 = 6  // as 5
        };

        int32_t kind = Progress;
        uint32_t address = 0;
        int32_t number = 0;
        uint32_t value32 = 0;
        uint64_t value64 = 0;
        uint32_t value32b = 0;
        std::array<uint8_t, 6> mac{};
        QByteArray text1; // the supply's description ("M:", "D:", "#:", "R:" fields)
        QByteArray text2; // the supply's name, UTF-8
        std::map<uint8_t, uint8_t> ports;
    };
    using DiscoveryCallback = std::function<void(DiscoveryReport&)>;

    // What the link needs to know of a local interface.
    struct InterfaceState
    {
        bool upAndRunning = false;
        uint32_t address = 0;
        uint32_t netmask = 0;
    };
    using InterfaceQuery = std::function<InterfaceState(uint32_t interfaceIndex)>;
    // Where interfaces are looked up; an empty function restores the interface table.
    static void setInterfaceQuery(InterfaceQuery query);
    // The millisecond clock of discovery; an empty function restores the since-start clock.
    static void setClock(std::function<int64_t()> clock);

    // Opens the link on an interface that is up and running: a UDP socket with broadcast and
    // address reuse, bound to the interface's address on any port, with a 20 ms send time-out.
    // False when the interface is down, a link exists already, the network is confined, or a
    // socket step fails ("Failed to create KiNET socket %d\n").
    static bool open(uint32_t interfaceIndex, bool syncEnabled);
    // Closes the socket and destroys the link; nothing without one.
    static void close();

    // Sends the first length bytes of the link's buffer to address:6038. Without force, a
    // datagram to anything but the broadcast address goes only when the unicast send gate admits
    // it. A short send prints "KiNETAPI::sendPDU failed %d\n".
    static void sendPDU(std::size_t length, uint32_t address, bool force);
    static void sendDiscoverSupplies();
    static void sendPortTableRequest(uint32_t address);
    // Version 1 asks with type 0x0201, any other version with 0x0207.
    static void sendDetailRequest(uint32_t address, uint16_t version);
    // Version 1 sends DMX-out, any other version port-out. With data, at least 24 data bytes
    // (zero filled) and only when the gate admits a unicast address; without data (null),
    // length zero bytes and no gate check. Data longer than the buffer allows is cut.
    static void sendDmx(uint32_t address, uint16_t version, bool chromasicStartCode, uint8_t port,
                        const uint8_t* data, std::size_t length);
    static void sendDmx(const OutputAddress& output, const uint8_t* data, std::size_t length);
    // The port-out sync to the broadcast address, when the link has sync enabled.
    static void sendSync();

    // One discovery of about 15 s on the interface: progress about once a second and a report per
    // answer. Returns at once, without reports, while another link exists.
    static void discoverSupplies(uint32_t interfaceIndex, const DiscoveryCallback& callback);
    // Ends the running discovery at its next loop turn.
    static void cancelDiscovery();
};
