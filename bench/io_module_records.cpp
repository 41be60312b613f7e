// IO-module records: a module of 200 trigger, condition and action templates with 8 properties
// each written through the object stream and read back, against QDataStream writing and
// reading the same data as nested QVariantMaps. Goal: the object stream takes at most 3 times
// the QDataStream time.
#include "model/io_m_meta_types.h"
#include "model/io_module.h"

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDataStream>
#include <QVariantMap>

namespace {

constexpr int templateCount = 200;
constexpr int propertiesPerTemplate = 8;
constexpr quint16 benchVersion = 738;

IoMPropertyTemplate benchProperty(int t, int p)
{
    IoMPropertyTemplate property;
    property.name = QStringLiteral("Property %1.%2").arg(t).arg(p);
    property.aka = QStringList{QStringLiteral("p%1").arg(p)};
    property.type = std::uint8_t(p % 5);
    property.variablesEnabled = p % 2 == 0;
    switch (p % 4) {
    case 0: {
        property.editor.setKind(IoMDropdownParams::kind);
        auto* dropdown = property.editor.paramsOf<IoMDropdownParams>();
        for (int i = 0; i < 4; ++i)
            dropdown->items.push_back({QStringLiteral("Item %1").arg(i), QVariant(i)});
        dropdown->defaultIndex = 1;
        break;
    }
    case 1:
        property.editor.setKind(IoMSpinboxParams::kind);
        property.editor.paramsOf<IoMSpinboxParams>()->suffix = QStringLiteral(" ms");
        break;
    case 2:
        property.editor.setKind(IoMDoubleSpinboxParams::kind);
        break;
    default:
        property.editor.setKind(IoMLineEditParams::kind);
        property.editor.paramsOf<IoMLineEditParams>()->placeholder = QStringLiteral("text");
        break;
    }
    return property;
}

IoModule benchModule()
{
    IoModule module;
    module.package().name = QStringLiteral("Bench");
    module.configuration().setShortName(QStringLiteral("Bench"));
    for (std::uint32_t kind : {16u, 17u, 18u}) {
        IoMConfiguration::TypeTemplates templates;
        for (int t = int(kind - 16); t < templateCount; t += 3) {
            IoMTriggerConditionActionTemplate type;
            type.name = QStringLiteral("Template %1").arg(t);
            type.icon = QStringLiteral("icons/%1.svg").arg(t);
            type.kind = std::uint8_t(kind - 16);
            for (int p = 0; p < propertiesPerTemplate; ++p)
                type.properties.push_back(benchProperty(t, p));
            module.assignTemplateId(IoMTypeKey(kind, std::uint16_t(t)),
                                    std::uint16_t(templates.size()));
            templates.push_back(std::move(type));
        }
        module.configuration().setTemplates(kind, templates);
    }
    return module;
}

QVariantMap editorMap(const IoMPropertyEditorTemplate& editor)
{
    QVariantMap map{{QStringLiteral("kind"), editor.kind()}};
    if (const auto* d = editor.paramsOf<IoMDropdownParams>()) {
        QVariantList items;
        for (const IoMDropdownItem& item : d->items)
            items.append(QVariantMap{{QStringLiteral("text"), item.text},
                                     {QStringLiteral("value"), item.value}});
        map.insert(QStringLiteral("items"), items);
        map.insert(QStringLiteral("default"), d->defaultIndex);
    } else if (const auto* s = editor.paramsOf<IoMSpinboxParams>()) {
        map.insert(QStringLiteral("min"), s->min);
        map.insert(QStringLiteral("max"), s->max);
        map.insert(QStringLiteral("step"), s->step);
        map.insert(QStringLiteral("suffix"), s->suffix);
        map.insert(QStringLiteral("default"), s->defaultValue);
        map.insert(QStringLiteral("specialValueText"), s->specialValueText);
        map.insert(QStringLiteral("base"), s->base);
    } else if (const auto* s = editor.paramsOf<IoMDoubleSpinboxParams>()) {
        map.insert(QStringLiteral("min"), s->min);
        map.insert(QStringLiteral("max"), s->max);
        map.insert(QStringLiteral("step"), s->step);
        map.insert(QStringLiteral("suffix"), s->suffix);
        map.insert(QStringLiteral("decimals"), s->decimals);
        map.insert(QStringLiteral("default"), s->defaultValue);
        map.insert(QStringLiteral("specialValueText"), s->specialValueText);
    } else if (const auto* l = editor.paramsOf<IoMLineEditParams>()) {
        map.insert(QStringLiteral("placeholder"), l->placeholder);
        map.insert(QStringLiteral("validator"), l->validator);
        map.insert(QStringLiteral("default"), l->defaultValue);
    }
    return map;
}

// The same module as nested maps: templates by kind, each with its properties and editors.
QVariantMap moduleMap(const IoModule& module)
{
    QVariantMap kinds;
    for (const auto& entry : module.configuration().templates()) {
        QVariantList templates;
        for (const IoMTriggerConditionActionTemplate& type : entry.second) {
            QVariantList properties;
            for (const IoMPropertyTemplate& p : type.properties)
                properties.append(QVariantMap{{QStringLiteral("name"), p.name},
                                              {QStringLiteral("aka"), p.aka},
                                              {QStringLiteral("type"), p.type},
                                              {QStringLiteral("variables"), p.variablesEnabled},
                                              {QStringLiteral("editor"), editorMap(p.editor)}});
            templates.append(QVariantMap{{QStringLiteral("name"), type.name},
                                         {QStringLiteral("icon"), type.icon},
                                         {QStringLiteral("kind"), type.kind},
                                         {QStringLiteral("properties"), properties}});
        }
        kinds.insert(QString::number(entry.first), templates);
    }
    return QVariantMap{{QStringLiteral("name"), module.package().name},
                       {QStringLiteral("templates"), kinds}};
}

void BM_objectStreamWriteAndRead(benchmark::State& state)
{
    registerIoMMetaTypes();
    const IoModule module = benchModule();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        QByteArray data;
        {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            BinaryOutStream out(benchVersion, &buffer);
            module.streamOut(out);
        }
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        BinaryInStream in(&buffer);
        in.version = benchVersion;
        IoModule copy;
        copy.streamIn(in);
        benchmark::DoNotOptimize(copy.templateIndices().size());
        bytes = data.size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_objectStreamWriteAndRead)->Unit(benchmark::kMillisecond);

void BM_dataStreamVariantMapsWriteAndRead(benchmark::State& state)
{
    const QVariantMap map = moduleMap(benchModule());
    std::int64_t bytes = 0;
    for (auto _ : state) {
        QByteArray data;
        {
            QDataStream out(&data, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_5_15);
            out << map;
        }
        QDataStream in(data);
        in.setVersion(QDataStream::Qt_5_15);
        QVariantMap copy;
        in >> copy;
        benchmark::DoNotOptimize(copy.size());
        bytes = data.size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_dataStreamVariantMapsWriteAndRead)->Unit(benchmark::kMillisecond);

} // namespace
