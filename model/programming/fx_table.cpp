#include "model/programming/fx_table.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace {

const Archive::ModelFactoryRegistrar
    fxTableRegistrar(FxTable::staticTypeCode(),
                     &Archive::newInstance<FxTable, Archive::ObjectBase>);

constexpr double fxPi = 3.14159265358979323846;

// The names of the default tables 0 to 5; the others have none.
QString fxTableName(int id)
{
    static const std::array<const char*, 6> names{QT_TR_NOOP("None"),     QT_TR_NOOP("Square"),
                                                  QT_TR_NOOP("Triangle"), QT_TR_NOOP("Sawtooth"),
                                                  QT_TR_NOOP("Sine"),     QT_TR_NOOP("Cosine")};
    // Translated once, when first asked.
    static const std::array<QString, 6> translated = [] {
        std::array<QString, 6> texts;
        for (std::size_t i = 0; i < names.size(); ++i)
            texts[i] = QCoreApplication::translate("QObject", names[i], "Effect shape name");
        return texts;
    }();
    return id >= 0 && id < int(translated.size()) ? translated[std::size_t(id)] : QString();
}

// Straight segments between the points (sample, value).
struct FxPoint
{
    int sample;
    double value;
};

template <std::size_t N> double piecewise(const std::array<FxPoint, N>& points, int i)
{
    for (std::size_t k = 1; k < N; ++k) {
        if (i <= points[k].sample) {
            const FxPoint& a = points[k - 1];
            const FxPoint& b = points[k];
            return a.value + (b.value - a.value) * (i - a.sample) / double(b.sample - a.sample);
        }
    }
    return points[N - 1].value;
}

// Three trapezoids of 0 and 2.0 a third of the period apart.
double trapezoid(int table, int i)
{
    static const std::array<FxPoint, 6> first{
        {{0, 0}, {21, 0}, {43, 2}, {84, 2}, {106, 0}, {127, 0}}};
    static const std::array<FxPoint, 5> second{{{0, 2}, {22, 0}, {63, 0}, {85, 2}, {127, 2}}};
    static const std::array<FxPoint, 5> third{{{0, 2}, {42, 2}, {64, 0}, {106, 0}, {127, 2}}};
    if (table == 7)
        return piecewise(first, i);
    if (table == 8)
        return piecewise(second, i);
    return piecewise(third, i);
}

// Two narrow bell-shaped pulses of peak 1.0 (65536) per period.
CurveSamples::Samples pulseSamples(int firstPeak, int secondPeak)
{
    static const std::array<std::int32_t, 11> rise{6,     45,    255,   1028,  3263, 8388,
                                                   17825, 31686, 47533, 60496, 65536};
    CurveSamples::Samples samples{};
    for (int peak : {firstPeak, secondPeak}) {
        for (int k = -10; k <= 10; ++k) {
            const int i = peak + k;
            if (i >= 0 && i < CurveSamples::sampleCount)
                samples[std::size_t(i)] = rise[std::size_t(10 - std::abs(k))];
        }
    }
    return samples;
}

// A fixed table of pseudo-random samples from 0 to 65535.
CurveSamples::Samples randomSamples()
{
    CurveSamples::Samples samples{};
    const std::array<std::int32_t, 4> start{0, 35972, 45160, 25093};
    std::copy(start.begin(), start.end(), samples.begin());
    std::minstd_rand engine(20130);
    for (std::size_t i = start.size(); i < samples.size(); ++i)
        samples[i] = std::int32_t(engine() % 65536u);
    return samples;
}

CurveSamples::Samples fxSamples(int id)
{
    using CurveSamples::sampled;
    switch (id) {
    case 1:
        return sampled([](int i) { return i >= 1 && i <= 64 ? 1.0 : 0.0; });
    case 2:
        return sampled([](int i) {
            return i <= 32 ? i / 32.0 : i <= 96 ? 2.0 - i / 32.0 : (i - 127) / 31.0;
        });
    case 3:
        return sampled([](int i) { return i <= 63 ? i / 63.0 : (i - 127) / 63.0; });
    case 4:
        return sampled([](int i) { return std::sin(2.0 * fxPi * i / 127.0); });
    case 5:
        return sampled([](int i) { return std::cos(2.0 * fxPi * i / 127.0); });
    case 6:
        return sampled([](int i) { return std::sin(4.0 * fxPi * i / 127.0); });
    case 7:
    case 8:
    case 9:
        return sampled([id](int i) { return trapezoid(id, i); });
    case 10:
        return pulseSamples(12, 74);
    case 11:
        return pulseSamples(27, 61);
    case 12:
        return pulseSamples(37, 104);
    case 13:
        return sampled([](int i) { return i <= 64 ? i / 64.0 : (127 - i) / 63.0; });
    case 14:
        return sampled([](int i) { return std::sin(fxPi * i / 127.0); });
    case 15:
        return sampled([](int i) { return i / 127.0; });
    case 16:
        return sampled([](int i) { return (1.0 - std::cos(2.0 * fxPi * i / 127.0)) / 2.0; });
    case 17:
        return randomSamples();
    default:
        return CurveSamples::Samples{};
    }
}

bool fxTableRepairVersion(quint16 version)
{
    return version < 112 || (version >= 120 && version <= 124);
}

} // namespace

FxTable FxTable::defaultTable(int id)
{
    return FxTable(fxTableName(id), fxSamples(id));
}

void FxTable::ensureDefaults(int dbId)
{
    CurveSamples::addMissing<FxTable>(defaultCount, dbId, &FxTable::defaultTable);
}

void FxTable::streamOut(OutStream& out) const
{
    CurveSamples::writeSamples(out, m_name, m_samples);
}

void FxTable::streamIn(InStream& in)
{
    // Every sample is read, so the stream stays in step whatever the repair decides.
    CurveSamples::readSamples(in, m_name, m_samples);
    if (!fxTableRepairVersion(in.version))
        return;
    bool isId = false;
    const uint objectId = in.storedValue(InStream::ObjectIdKey).toUInt(&isId);
    const bool negative = std::any_of(m_samples.begin(), m_samples.end(),
                                      [](std::int32_t sample) { return sample < 0; });
    if (isId && objectId == randomTableId && negative)
        m_samples = randomSamples();
}

FxTable* FxTable::clone() const
{
    auto* copy = new FxTable(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
