// IO-module configuration files: a generated configuration of 200 triggers with 10 properties
// each (spin box and dropdown editors) read by IoMConfigurationParser, beside the same text read
// by QJsonDocument::fromJson and walked bare (every value visited, nothing checked). Both
// include the JSON reading. Goal: the parser takes at most 4 times the bare walk.
#include "io_modules/io_m_configuration_parser.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int benchTriggerCount = 200;
constexpr int benchPropertiesPerTrigger = 10;

QJsonObject benchEditor(int p)
{
    if (p % 2 == 0)
        return QJsonObject{{"type", "spinbox"}, {"min", 0},        {"max", 1000},
                           {"step", 5},         {"suffix", " ms"}, {"default", 100}};
    QJsonArray items;
    for (int i = 0; i < 4; ++i)
        items.append(QJsonObject{{"text", QStringLiteral("Item %1").arg(i)}, {"value", i}});
    return QJsonObject{{"type", "dropdown"}, {"items", items}, {"default", 2}};
}

QByteArray benchConfigurationText()
{
    QJsonArray triggers;
    for (int t = 0; t < benchTriggerCount; ++t) {
        QJsonArray properties;
        for (int p = 0; p < benchPropertiesPerTrigger; ++p)
            properties.append(QJsonObject{{"name", QStringLiteral("Property %1").arg(p)},
                                          {"aka", QJsonArray{QStringLiteral("p%1").arg(p)}},
                                          {"type", "int"},
                                          {"editor", benchEditor(p)}});
        triggers.append(QJsonObject{{"name", QStringLiteral("Trigger %1").arg(t)},
                                    {"icon", "trigger.svg"},
                                    {"properties", properties}});
    }
    return QJsonDocument(QJsonObject{{"shortName", "Bench"}, {"triggers", triggers}})
        .toJson(QJsonDocument::Compact);
}

// Visits every value of the tree; counts them so that nothing is optimised away.
std::size_t walkJson(const QJsonValue& value)
{
    std::size_t visited = 1;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            visited += walkJson(it.value()) + std::size_t(it.key().size() > 0);
    } else if (value.isArray()) {
        for (const QJsonValue element : value.toArray())
            visited += walkJson(element);
    } else if (value.isString()) {
        visited += std::size_t(value.toString().size() > 0);
    }
    return visited;
}

void BM_IoMConfigurationParser(benchmark::State& state)
{
    const QByteArray text = benchConfigurationText();
    for (auto _ : state) {
        IoMConfiguration configuration;
        QStringList errors;
        IoMConfigurationParser parser(SoftwareVersion(2, 7, 0));
        parser.errorPrefix = QStringLiteral("config.json: ");
        parser.parse(QJsonDocument::fromJson(text).object(), configuration, errors);
        if (!errors.isEmpty() || configuration.templates().at(16).size() != benchTriggerCount)
            state.SkipWithError("the generated configuration did not read cleanly");
        benchmark::DoNotOptimize(configuration);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_IoMConfigurationParser)->Unit(benchmark::kMillisecond);

void BM_JsonReadAndBareWalk(benchmark::State& state)
{
    const QByteArray text = benchConfigurationText();
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(walkJson(document.object()));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_JsonReadAndBareWalk)->Unit(benchmark::kMillisecond);

} // namespace
