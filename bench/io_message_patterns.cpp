// IO message patterns: 10,000 patterns of the kinds triggers carry (text with placeholders,
// hexadecimal command strings, dotted addresses) parsed from their text form, and written back.
#include "model/io_message.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

namespace {

constexpr int patternCount = 10000;

struct BenchPattern
{
    QString text;
    int format;
};

std::vector<BenchPattern> benchPatterns()
{
    std::vector<BenchPattern> patterns;
    patterns.reserve(patternCount);
    for (int i = 0; i < patternCount; ++i) {
        switch (i % 3) {
        case 0:
            patterns.push_back({QStringLiteral("PWR %1 <2,3d:%2>\\r\\n<s>").arg(i).arg(i % 7 + 1),
                                IoMessage::Text});
            break;
        case 1:
            patterns.push_back(
                {QStringLiteral("A5 %1 0F <1,2x> 00 FF").arg(i % 256, 2, 16, QLatin1Char('0')),
                 IoMessage::Hexadecimal});
            break;
        default:
            patterns.push_back({QStringLiteral("192.168.%1.<d>.%2").arg(i % 256).arg(i % 200),
                                IoMessage::DottedDecimal});
            break;
        }
    }
    return patterns;
}

void BM_parseIoMessage(benchmark::State& state)
{
    const std::vector<BenchPattern> patterns = benchPatterns();
    IoMessage message;
    for (auto _ : state) {
        for (const BenchPattern& p : patterns) {
            parseIoMessage(p.text, p.format, message, true);
            benchmark::DoNotOptimize(message.bytes.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * patternCount);
}
BENCHMARK(BM_parseIoMessage)->Unit(benchmark::kMillisecond);

void BM_ioMessageText(benchmark::State& state)
{
    std::vector<std::pair<IoMessage, int>> messages;
    for (const BenchPattern& p : benchPatterns()) {
        IoMessage message;
        parseIoMessage(p.text, p.format, message, true);
        messages.emplace_back(std::move(message), p.format);
    }
    for (auto _ : state) {
        for (const auto& m : messages) {
            QString text = ioMessageText(m.first, m.second, true, true);
            benchmark::DoNotOptimize(text.constData());
        }
    }
    state.SetItemsProcessed(state.iterations() * patternCount);
}
BENCHMARK(BM_ioMessageText)->Unit(benchmark::kMillisecond);

} // namespace
