#include "model/programming/dimmer_curve.h"

#include "model/programming/curve_samples.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/name_tables.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    dimmerCurveRegistrar(DimmerCurve::staticTypeCode(),
                         &Archive::newInstance<DimmerCurve, Archive::ObjectBase>);

// The entries 0, 1, 13, 26, 64, 128, 192, 254 and 255 of a shaped curve; the entries between
// them lie on straight lines, rounded half up.
constexpr std::array<int, 9> curveKnots{0, 1, 13, 26, 64, 128, 192, 254, 255};

DimmerCurve::Entries throughKnots(const std::array<int, 9>& values)
{
    DimmerCurve::Entries entries{};
    for (std::size_t k = 1; k < curveKnots.size(); ++k) {
        const int x0 = curveKnots[k - 1];
        const int x1 = curveKnots[k];
        for (int x = x0; x <= x1; ++x) {
            const int span = x1 - x0;
            const int rise = (values[k] - values[k - 1]) * (x - x0);
            // Half up in integers: floor((2 * rise + span) / (2 * span)) for either sign.
            const int numerator = 2 * rise + span;
            const int denominator = 2 * span;
            const int step = numerator >= 0 ? numerator / denominator
                                            : -((-numerator + denominator - 1) / denominator);
            entries[std::size_t(x)] = std::uint8_t(values[k - 1] + step);
        }
    }
    return entries;
}

DimmerCurve::Entries curveEntries(int id)
{
    DimmerCurve::Entries entries{};
    switch (id) {
    case 0:
        for (int v = 0; v < DimmerCurve::entryCount; ++v)
            entries[std::size_t(v)] = std::uint8_t(v);
        return entries;
    case 1:
        entries.fill(255);
        entries[0] = 0;
        return entries;
    case 2:
    case 3:
        for (int v = 0; v < DimmerCurve::entryCount; ++v)
            entries[std::size_t(v)] = std::uint8_t(std::max(v, id == 2 ? 12 : 25));
        return entries;
    case 4:
        return throughKnots({0, 0, 2, 5, 17, 42, 129, 253, 255});
    case 5:
        return throughKnots({0, 2, 26, 52, 128, 213, 239, 255, 255});
    case 6:
        return throughKnots({0, 0, 2, 5, 17, 129, 239, 255, 255});
    case 7:
        return throughKnots({0, 8, 48, 73, 121, 177, 219, 254, 255});
    default:
        return entries;
    }
}

} // namespace

DimmerCurve DimmerCurve::defaultCurve(int id)
{
    return DimmerCurve(Archive::dimmerCurveName(id), curveEntries(id));
}

void DimmerCurve::ensureDefaults(int dbId)
{
    CurveSamples::addMissing<DimmerCurve>(defaultCount, dbId, &DimmerCurve::defaultCurve);
}

void DimmerCurve::streamOut(OutStream& out) const
{
    out << m_name;
    for (std::uint8_t entry : m_entries)
        out << quint8(entry);
}

void DimmerCurve::streamIn(InStream& in)
{
    in >> m_name;
    for (std::uint8_t& entry : m_entries) {
        quint8 value = 0;
        in >> value;
        entry = value;
    }
    Archive::StreamDetail::checkElement(in);
}

DimmerCurve* DimmerCurve::clone() const
{
    auto* copy = new DimmerCurve(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
