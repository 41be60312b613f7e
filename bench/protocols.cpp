// The KiNET client's send path: a port-out datagram of 512 levels built and sent with
// KiNETAPI::sendDmx (which ends in sendPDU) on loopback, against a plain sendto of the same
// bytes from a socket of its own, in the same run. Everything stays on 127.52.0.0/24.
#include "protocols/kinet_api.h"
#include "protocols/network_scope.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

constexpr uint32_t benchInterface = 0x7F340001u; // 127.52.0.1
constexpr uint32_t benchBroadcast = 0x7F3400FFu; // 127.52.0.255, the link's broadcast address
constexpr std::size_t portOutSize = 24 + 512;

// A socket on the broadcast address, so that the datagrams have somewhere to go; it is never
// read, and the system drops what does not fit.
class BenchReceiver
{
public:
    BenchReceiver()
    {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(KiNETAPI::port);
        address.sin_addr.s_addr = htonl(benchBroadcast);
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~BenchReceiver() { close(m_fd); }
    BenchReceiver(const BenchReceiver&) = delete;
    BenchReceiver& operator=(const BenchReceiver&) = delete;

private:
    int m_fd = -1;
};

void BM_KiNETPortOutSendDmx(benchmark::State& state)
{
    NetworkScope::set(NetworkScope::All); // every address used is a loopback one
    KiNETAPI::setInterfaceQuery([](uint32_t) {
        KiNETAPI::InterfaceState interface;
        interface.upAndRunning = true;
        interface.address = benchInterface;
        interface.netmask = 0xFFFFFF00u;
        return interface;
    });
    const BenchReceiver receiver;
    if (!KiNETAPI::open(1, false)) {
        state.SkipWithError("the KiNET link did not open");
        return;
    }
    std::array<uint8_t, 512> levels{};
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = uint8_t(i);
    for (auto _ : state)
        KiNETAPI::sendDmx(benchBroadcast, 2, false, 0, levels.data(), levels.size());
    KiNETAPI::close();
    KiNETAPI::setInterfaceQuery({});
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations() * portOutSize));
}
BENCHMARK(BM_KiNETPortOutSendDmx);

void BM_PlainSendtoOfThePortOutBytes(benchmark::State& state)
{
    const BenchReceiver receiver;
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(benchInterface);
    bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(KiNETAPI::port);
    target.sin_addr.s_addr = htonl(benchBroadcast);
    std::array<uint8_t, portOutSize> datagram{0x04, 0x01, 0xDC, 0x4A, 0x02, 0x00, 0x08, 0x01};
    for (std::size_t i = 24; i < datagram.size(); ++i)
        datagram[i] = uint8_t(i - 24);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sendto(fd, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                                        reinterpret_cast<sockaddr*>(&target), sizeof target));
    }
    close(fd);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations() * portOutSize));
}
BENCHMARK(BM_PlainSendtoOfThePortOutBytes);

} // namespace
