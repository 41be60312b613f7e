// What the KiNET tests share: datagrams as a power supply sends them, a log of discovery reports
// that the test thread can wait on, and a fake supply on a loopback subnet of its own
// (127.a.b.0/24, picked at random so that parallel test processes do not meet): the link's
// interface is 127.a.b.1, its broadcast address 127.a.b.255 is a plain loopback address on which
// the fake listens, and the supply itself answers from 127.a.b.2.
#pragma once

#include "protocols/kinet_api.h"
#include "protocols/socket.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace KinetTest {

using Bytes = std::vector<uint8_t>;

inline void appendLittleEndian(Bytes& bytes, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

inline Bytes header(uint16_t version, uint16_t type)
{
    Bytes bytes{0x04, 0x01, 0xDC, 0x4A};
    appendLittleEndian(bytes, version, 2);
    appendLittleEndian(bytes, type, 2);
    appendLittleEndian(bytes, 0, 4);
    return bytes;
}

// 0x0002 (or 0x000F with a 64-bit identifier) announcing a supply at address.
inline Bytes announcement(uint32_t address, uint16_t version, uint64_t identifier, bool longId,
                          uint32_t value, const std::string& description, const std::string& name)
{
    Bytes bytes = header(1, longId ? 0x000F : 0x0002);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(address >> shift));
    for (uint8_t b : {0x00, 0x0A, 0xC5, 0x11, 0x22, 0x33})
        bytes.push_back(b);
    appendLittleEndian(bytes, version, 2);
    appendLittleEndian(bytes, identifier, longId ? 8 : 4);
    appendLittleEndian(bytes, value, 4);
    bytes.insert(bytes.end(), description.begin(), description.end());
    bytes.push_back(0);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}

inline Bytes portTable(const std::vector<std::pair<uint8_t, uint8_t>>& entries)
{
    Bytes bytes = header(1, 0x000B);
    bytes.push_back(uint8_t(entries.size()));
    bytes.insert(bytes.end(), 3, 0);
    for (const auto& entry : entries) {
        bytes.push_back(entry.first);
        bytes.push_back(entry.second);
        bytes.insert(bytes.end(), 6, 0xEE);
    }
    return bytes;
}

inline Bytes detailValue(uint16_t type, const Bytes& fourBytes)
{
    Bytes bytes = header(2, type);
    bytes.insert(bytes.end(), fourBytes.begin(), fourBytes.end());
    return bytes;
}

struct ListEntry
{
    uint8_t index;
    uint8_t type;
    Bytes data;
};

inline Bytes detailList(const std::vector<ListEntry>& entries)
{
    Bytes bytes = header(2, 0x0208);
    bytes.push_back(uint8_t(entries.size()));
    bytes.insert(bytes.end(), 3, 0);
    for (const ListEntry& entry : entries) {
        bytes.push_back(entry.index);
        bytes.push_back(entry.type);
        bytes.push_back(uint8_t(entry.data.size()));
        bytes.push_back(0);
        bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
    }
    return bytes;
}

// The reports of a discovery, copied as they arrive on the discovery's thread.
class ReportLog
{
public:
    void add(const KiNETAPI::DiscoveryReport& report)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_reports.push_back(report);
        }
        m_changed.notify_all();
    }
    KiNETAPI::DiscoveryCallback callback()
    {
        return [this](KiNETAPI::DiscoveryReport& report) { add(report); };
    }
    std::vector<KiNETAPI::DiscoveryReport> reports() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }
    // Waits (at most 10 s) until a report matches.
    bool waitFor(const std::function<bool(const KiNETAPI::DiscoveryReport&)>& matches)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] {
            for (const auto& report : m_reports) {
                if (matches(report))
                    return true;
            }
            return false;
        });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<KiNETAPI::DiscoveryReport> m_reports;
};

// The fake supply on its own loopback subnet.
class LoopbackSupply
{
public:
    static constexpr uint32_t interfaceIndex = 52;

    LoopbackSupply()
    {
        std::random_device seed;
        for (int attempt = 0; attempt < 20 && !m_ready; ++attempt) {
            m_subnet = 0x7F000000u | (100u + seed() % 100u) << 16 | (1u + seed() % 250u) << 8;
            m_ready =
                open(m_broadcastListener, broadcastAddress()) && open(m_supply, supplyAddress());
        }
        const uint32_t own = interfaceAddress();
        KiNETAPI::setInterfaceQuery([own](uint32_t index) {
            KiNETAPI::InterfaceState state;
            state.upAndRunning = index == interfaceIndex;
            state.address = own;
            state.netmask = 0xFFFFFF00u;
            return state;
        });
    }
    ~LoopbackSupply()
    {
        KiNETAPI::setInterfaceQuery({});
        m_broadcastListener.close();
        m_supply.close();
    }
    LoopbackSupply(const LoopbackSupply&) = delete;
    LoopbackSupply& operator=(const LoopbackSupply&) = delete;

    bool isReady() const { return m_ready; }
    uint32_t interfaceAddress() const { return m_subnet | 1; }
    uint32_t supplyAddress() const { return m_subnet | 2; }
    uint32_t broadcastAddress() const { return m_subnet | 255; }

    // The next datagram on the broadcast address or at the supply (empty after 10 s).
    Bytes nextBroadcast(SocketAddress* from = nullptr) { return next(m_broadcastListener, from); }
    Bytes nextAtSupply(SocketAddress* from = nullptr) { return next(m_supply, from); }
    bool sendFromSupply(const Bytes& bytes, const SocketAddress& to)
    {
        return m_supply.sendTo(bytes.data(), bytes.size(), to) == int64_t(bytes.size());
    }

private:
    static bool open(Socket& socket, uint32_t address)
    {
        socket.close();
        return socket.create(false, 0) && socket.bind(SocketAddress(address, KiNETAPI::port));
    }
    static Bytes next(Socket& socket, SocketAddress* from)
    {
        Bytes bytes(KiNETAPI::bufferSize + 16);
        SocketAddress sender;
        if (socket.waitReadable(10000) <= 0)
            return {};
        const int64_t length = socket.receiveFrom(bytes.data(), bytes.size(), sender);
        bytes.resize(length > 0 ? std::size_t(length) : 0);
        if (from)
            *from = sender;
        return bytes;
    }

    uint32_t m_subnet = 0;
    bool m_ready = false;
    Socket m_broadcastListener;
    Socket m_supply;
};

} // namespace KinetTest
