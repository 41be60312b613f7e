// Interface theme stream throughput: a theme of six full skin sets of 20 skins each written and
// read through the binary object stream in memory, beside a plain QDataStream writing and reading
// the same texts and values (goal: the theme within three times the plain copy).
#include "model/interface/double_skin_property.h"
#include "model/interface/int_skin_property.h"
#include "model/interface/interface_theme.h"

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"

#include <QBuffer>
#include <QDataStream>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr quint16 themeStreamVersion = 738;

InterfaceTheme fullTheme()
{
    InterfaceTheme theme;
    theme.setName(QStringLiteral("Bench"));
    for (std::int32_t itemType : {1, 2, 3, 4, 6, 7})
        for (int i = 0; i < 20; ++i)
            theme.addSkin(itemType, QStringLiteral("Skin %1").arg(i));
    return theme;
}

QByteArray themeBytes(const InterfaceTheme& theme)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(themeStreamVersion, &buffer);
    theme.streamOut(out);
    return bytes;
}

void BM_ThemeWrite(benchmark::State& state)
{
    const InterfaceTheme theme = fullTheme();
    QByteArray bytes;
    for (auto _ : state) {
        bytes = themeBytes(theme);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ThemeRead(benchmark::State& state)
{
    QByteArray bytes = themeBytes(fullTheme());
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        BinaryInStream in(&buffer);
        in.version = themeStreamVersion;
        InterfaceTheme theme;
        theme.streamIn(in);
        benchmark::DoNotOptimize(theme.skinSets().size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The texts and values of every skin, in the theme's order, as a plain QDataStream holds them.
void writePlain(QDataStream& out, const InterfaceTheme& theme)
{
    for (const auto& set : theme.skinSets())
        for (const auto& skin : set.second->skins()) {
            out << skin.second->name() << quint32(skin.second->properties().size());
            for (const auto& entry : skin.second->properties()) {
                const SkinProperty& p = *entry.second;
                out << p.key() << p.label() << p.value();
                if (const auto* i = dynamic_cast<const IntSkinProperty*>(&p))
                    out << i->unit() << i->minimum() << i->maximum() << i->auxText();
                if (const auto* d = dynamic_cast<const DoubleSkinProperty*>(&p))
                    out << d->unit() << d->minimum() << d->maximum() << d->step();
            }
        }
}

struct PlainProperty
{
    QString key;
    QString label;
    QVariant value;
    QString unit;
    QString auxText;
    qint32 minimum = 0;
    qint32 maximum = 0;
    double dMinimum = 0;
    double dMaximum = 0;
    double step = 0;
};

void readPlain(QDataStream& in, const InterfaceTheme& layout, std::vector<PlainProperty>& into)
{
    into.clear();
    for (const auto& set : layout.skinSets())
        for (const auto& skin : set.second->skins()) {
            QString name;
            quint32 count = 0;
            in >> name >> count;
            for (const auto& entry : skin.second->properties()) {
                PlainProperty p;
                in >> p.key >> p.label >> p.value;
                if (dynamic_cast<const IntSkinProperty*>(entry.second.get()))
                    in >> p.unit >> p.minimum >> p.maximum >> p.auxText;
                if (dynamic_cast<const DoubleSkinProperty*>(entry.second.get()))
                    in >> p.unit >> p.dMinimum >> p.dMaximum >> p.step;
                into.push_back(std::move(p));
            }
        }
}

void BM_PlainWrite(benchmark::State& state)
{
    const InterfaceTheme theme = fullTheme();
    QByteArray bytes;
    for (auto _ : state) {
        bytes.clear();
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writePlain(out, theme);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_PlainRead(benchmark::State& state)
{
    const InterfaceTheme theme = fullTheme();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writePlain(out, theme);
    }
    std::vector<PlainProperty> properties;
    for (auto _ : state) {
        QDataStream in(bytes);
        readPlain(in, theme, properties);
        benchmark::DoNotOptimize(properties.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(BM_ThemeWrite);
BENCHMARK(BM_PlainWrite);
BENCHMARK(BM_ThemeRead);
BENCHMARK(BM_PlainRead);

} // namespace
