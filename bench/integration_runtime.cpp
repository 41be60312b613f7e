// One tick of the interaction engine over 1,000 connections, 100 of whose on/off sources
// changed, each delivered through a Raise/Lower transform into a level output that reads its
// level, clamps, formats its sentences and writes one log line (to a sink that discards it);
// beside a plain loop doing the same arithmetic through two std::function calls and formatting
// the same sentences. Goal: the engine within 2x of the plain loop per delivered input.
#include "integrations/integration_engine.h"
#include "integrations/integration_log.h"
#include "integrations/integration_sink.h"
#include "integrations/integration_source.h"

#include "model/integrations/fraction_raise_lower_transform_definition.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/tessaro_integration.h"

#include "zelkor_core/logging.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int benchConnections = 1000;
constexpr int benchChangedPerTick = 100;
constexpr double benchStep = 0.05;

void discardLogLine(unsigned int, long, const char*, void*) {}

// Registers the discarding log sink while it lives, so every line is formatted and handed on.
struct DiscardingLog
{
    DiscardingLog() { addLogSink(&discardLogLine, this); }
    ~DiscardingLog() { removeLogSink(&discardLogLine, this); }
};

class BenchButton : public IntegrationSource
{
public:
    using IntegrationSource::IntegrationSource;
    bool hasChanged() const override { return changed; }
    IntegrationValue takeValue(QStringList& log) override
    {
        changed = false;
        appendIntegrationLogLine(log, QStringLiteral("Button %1 pressed").arg(key().index));
        return IntegrationValue::onOff(true);
    }
    bool changed = false;
};

// A level output as the space's intensity master is one, without the playback engine.
class BenchLevel : public IntegrationSink
{
public:
    using IntegrationSink::IntegrationSink;
    IntegrationValue currentValue(QStringList& log) override
    {
        appendIntegrationLogLine(
            log,
            QStringLiteral("%1 intensity master is %2%").arg(key().objectId).arg(int(level * 100)));
        return IntegrationValue::level(level);
    }
    void apply(const IntegrationValue& value, QStringList& log) override
    {
        if (value.kind() != IntegrationValue::Kind::Level || !std::isfinite(value.toLevel()))
            return;
        level = std::clamp(value.toLevel(), 0.0, 1.0);
        appendIntegrationLogLine(log, QStringLiteral("Setting %1 intensity master to %2%")
                                          .arg(key().objectId)
                                          .arg(QString::number(level * 100, 'f', 2)));
        flushIntegrationLog(log);
        benchmark::DoNotOptimize(std::floor(0.5 + 65536.0 * level));
    }
    double level = 0.5;
};

void BM_IntegrationEngineTick(benchmark::State& state)
{
    DiscardingLog discarding;
    IntegrationEngine engine;
    std::vector<std::shared_ptr<BenchButton>> buttons;
    std::vector<std::shared_ptr<BenchLevel>> levels;
    auto raise = std::make_shared<FractionRaiseLowerTransformDefinition>();
    raise->setStep(benchStep);
    for (std::uint32_t at = 0; at < benchConnections; ++at) {
        buttons.push_back(std::make_shared<BenchButton>(
            IntegrationPropertyKey{TessaroIntegration::DigitalInput, 19, 0, at}));
        levels.push_back(std::make_shared<BenchLevel>(
            IntegrationPropertyKey{TessaroIntegration::IntensityMaster, 45, at, 0}));
        engine.addSource(buttons.back());
        engine.addSink(levels.back());
        IntegrationBinding binding;
        binding.setSource(buttons.back()->key());
        binding.setSink(levels.back()->key());
        binding.setTransform(raise);
        engine.addBinding(binding, at);
    }
    int next = 0;
    for (auto _ : state) {
        for (int changed = 0; changed < benchChangedPerTick; ++changed) {
            buttons[std::size_t(next)]->changed = true;
            levels[std::size_t(next)]->level = 0.5;
            next = (next + 7) % benchConnections;
        }
        engine.tick();
    }
    state.SetItemsProcessed(state.iterations() * benchChangedPerTick);
}
BENCHMARK(BM_IntegrationEngineTick);

// The same deliveries without the engine: the transform and the output as two std::functions.
void BM_PlainDeliveryLoop(benchmark::State& state)
{
    DiscardingLog discarding;
    std::vector<double> levels(benchConnections, 0.5);
    std::vector<bool> changed(benchConnections, false);
    const std::function<double(double, QStringList&)> transform = [](double current,
                                                                     QStringList& log) {
        appendIntegrationLogLine(
            log, QStringLiteral("Raise %1% by %2%.").arg(current * 100).arg(benchStep * 100));
        return std::clamp(current + benchStep, 0.0, 1.0);
    };
    const std::function<void(std::size_t, double, QStringList&)> output =
        [&levels](std::size_t at, double level, QStringList& log) {
            levels[at] = level;
            appendIntegrationLogLine(log, QStringLiteral("Setting %1 intensity master to %2%")
                                              .arg(at)
                                              .arg(QString::number(level * 100, 'f', 2)));
            flushIntegrationLog(log);
            benchmark::DoNotOptimize(std::floor(0.5 + 65536.0 * level));
        };
    int next = 0;
    for (auto _ : state) {
        for (int count = 0; count < benchChangedPerTick; ++count) {
            changed[std::size_t(next)] = true;
            levels[std::size_t(next)] = 0.5;
            next = (next + 7) % benchConnections;
        }
        for (std::size_t at = 0; at < levels.size(); ++at) {
            if (!changed[at])
                continue;
            changed[at] = false;
            QStringList log;
            appendIntegrationLogLine(log, QStringLiteral("Button %1 pressed").arg(at));
            appendIntegrationLogLine(
                log,
                QStringLiteral("%1 intensity master is %2%").arg(at).arg(int(levels[at] * 100)));
            output(at, transform(levels[at], log), log);
        }
    }
    state.SetItemsProcessed(state.iterations() * benchChangedPerTick);
}
BENCHMARK(BM_PlainDeliveryLoop);

} // namespace
