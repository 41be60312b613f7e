// The controller message codec: the TCP stream reader cutting 1 MB of back-to-back 615-byte
// messages out of a QBuffer, beside a plain memcpy of the same bytes (goal: within 4x), and an
// AUTH_LOGIN build and read per call; a STATUS with 30 accounts read per message beside a memcpy
// of its 1192 bytes, and the discovery reply handler's validation and parse of 40 beacon
// replies beside a plain QByteArray::split of the same texts (goal: within 3x of each).
#include "network/message/net_message.h"
#include "network/message/discovery_datagram.h"
#include "network/message/net_message_stream.h"
#include "network/message/session_payloads.h"
#include "network/message/status_payloads.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int liveOutputLength = 615;
constexpr int streamBytes = 1 << 20;

QByteArray backToBackStream()
{
    NetMessage::Buffer message{};
    NetMessage::writeHeader(message, NetMessage::LIVE_OUTPUT, liveOutputLength);
    for (int i = NetMessage::HEADER_SIZE; i < liveOutputLength; ++i)
        message[std::size_t(i)] = char(i);
    QByteArray stream;
    while (stream.size() + liveOutputLength <= streamBytes)
        stream.append(message.data(), liveOutputLength);
    return stream;
}

void streamReaderOneMegabyte(benchmark::State& state)
{
    QByteArray stream = backToBackStream();
    QBuffer device(&stream);
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QByteArray buffer;
    std::int64_t messages = 0;
    for (auto _ : state) {
        device.seek(0);
        int counter = 0;
        while (device.bytesAvailable() > 0) {
            const auto message = NetMessage::readStreamMessage(&device, counter, buffer);
            if (message) {
                benchmark::DoNotOptimize(message->data());
                ++messages;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
    state.counters["messages"] = double(messages) / double(state.iterations());
}
BENCHMARK(streamReaderOneMegabyte)->Unit(benchmark::kMicrosecond);

void memcpyOneMegabyte(benchmark::State& state)
{
    const QByteArray stream = backToBackStream();
    std::vector<char> copy(std::size_t(stream.size()));
    for (auto _ : state) {
        std::memcpy(copy.data(), stream.constData(), copy.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(memcpyOneMegabyte)->Unit(benchmark::kMicrosecond);

void authLoginBuildAndRead(benchmark::State& state)
{
    const QByteArray digest(NetMessage::DIGEST_SIZE, 'd');
    const NetMessage::Subject subject{10, QStringLiteral("TS-000123")};
    const QString user = QStringLiteral("operator");
    NetMessage::Buffer buffer{};
    for (auto _ : state) {
        const int length = NetMessage::buildAuthLogin(buffer, user, false, digest, subject);
        const NetMessage::Message message(buffer.data(), length);
        benchmark::DoNotOptimize(NetMessage::authUserName(message));
        benchmark::DoNotOptimize(NetMessage::authDigest(message));
        benchmark::DoNotOptimize(NetMessage::subjectSerial(message));
    }
}
BENCHMARK(authLoginBuildAndRead);

} // namespace

namespace {

std::unique_ptr<NetMessage::LargeBuffer> statusWith30Accounts(int& length)
{
    NodeStatus status;
    status.projectText = QStringLiteral("Main hall");
    for (int i = 0; i < 30; ++i)
        status.userAccounts[QStringLiteral("operator%1").arg(i)] = std::uint32_t(i % 8);
    auto buffer = std::make_unique<NetMessage::LargeBuffer>();
    length = NetMessage::buildStatus(*buffer, status);
    return buffer;
}

void statusReadThirtyAccounts(benchmark::State& state)
{
    int length = 0;
    const auto buffer = statusWith30Accounts(length);
    const NetMessage::Message message(buffer->data(), length);
    NodeStatus status;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NetMessage::readStatus(message, status));
        benchmark::DoNotOptimize(status.userAccounts.size());
    }
    state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(statusReadThirtyAccounts);

void memcpyStatusBytes(benchmark::State& state)
{
    int length = 0;
    const auto buffer = statusWith30Accounts(length);
    std::vector<char> copy(static_cast<std::size_t>(length));
    for (auto _ : state) {
        std::memcpy(copy.data(), buffer->data(), copy.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(memcpyStatusBytes);

QString beaconTextOf(int serial)
{
    return QStringLiteral("(type=GNL),(serial=%1),(version=2.4.1),(port=38008),"
                          "(subnet=192.168.1.0/24),(ipv4=192.168.1.%2),(gwv4=192.168.1.1),"
                          "(revision=3),(dhcp=yes),(variant=Veloran),(web=80),"
                          "(multicastKey=0f1e2d3c4b5a6978)")
        .arg(100000 + serial)
        .arg(serial + 10);
}

void beaconRepliesParse(benchmark::State& state)
{
    std::vector<QByteArray> replies;
    for (int i = 0; i < 40; ++i)
        replies.push_back(NetMessage::buildDiscoveryReply(beaconTextOf(i)));
    for (auto _ : state) {
        for (const QByteArray& reply : replies)
            benchmark::DoNotOptimize(NetMessage::readBeacon(reply.constData(), reply.size()));
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(beaconRepliesParse);

void beaconTextsSplit(benchmark::State& state)
{
    std::vector<QByteArray> texts;
    for (int i = 0; i < 40; ++i)
        texts.push_back(beaconTextOf(i).toUtf8());
    for (auto _ : state) {
        for (const QByteArray& text : texts)
            benchmark::DoNotOptimize(text.split(','));
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(beaconTextsSplit);

} // namespace
