// The salted password digest of a controller login, per call, for a short and a long password
// (a test salt; the real one comes from settings).
#include "protocols/login_digest.h"

#include <benchmark/benchmark.h>

namespace {

const QByteArray benchSalt =
    QByteArray::fromHex("00112233445566778899aabbccddeeff102132435465768798a9bacbdced");

void passwordDigestPerCall(benchmark::State& state)
{
    const QString password(int(state.range(0)), QLatin1Char('p'));
    for (auto _ : state)
        benchmark::DoNotOptimize(passwordDigest(password, benchSalt));
}
BENCHMARK(passwordDigestPerCall)->Arg(8)->Arg(256);

void loginDigestPerCall(benchmark::State& state)
{
    const QString password = QStringLiteral("correct horse");
    std::uint32_t number = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(loginDigest(password, number++, benchSalt));
}
BENCHMARK(loginDigestPerCall);

} // namespace
