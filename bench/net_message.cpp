// The controller message codec: the TCP stream reader cutting 1 MB of back-to-back 615-byte
// messages out of a QBuffer, beside a plain memcpy of the same bytes (goal: within 4x), and an
// AUTH_LOGIN build and read per call.
#include "network/message/net_message.h"
#include "network/message/net_message_stream.h"
#include "network/message/session_payloads.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cstring>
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
