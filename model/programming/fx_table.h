// An effect waveform: 128 samples of one period as 16.16 fractions (sample i at position
// i / 127), which may be negative or reach 2.0 (131072). Effects scale levels with it; every
// project holds the eighteen default tables under ids 0 to 17. Kept in typed array "fxtable".
#pragma once

#include "model/programming/curve_samples.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>

class FxTable : public Archive::ObjectBase
{
public:
    static constexpr int defaultCount = 18;
    // The id of the built-in pseudo-random table.
    static constexpr Archive::ObjectId randomTableId = 17;

    static int staticTypeCode() { return 209; }

    FxTable() = default;
    FxTable(const QString& name, const CurveSamples::Samples& samples)
        : m_name(name), m_samples(samples)
    {
    }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const CurveSamples::Samples& samples() const { return m_samples; }
    void setSamples(const CurveSamples::Samples& samples) { m_samples = samples; }

    // The 16.16 table value at position c (0 to 65535), interpolated.
    std::int64_t lookup(std::int64_t c) const { return CurveSamples::interpolate(m_samples, c); }
    // Level a scaled by the interpolated table value at position c.
    std::int64_t value(std::int64_t a, std::int64_t c) const
    {
        return (a * lookup(c) + 0x8000) >> 16;
    }
    // Level a scaled by the sample at position c, without interpolation.
    std::int64_t steppedValue(std::int64_t a, std::int64_t c) const
    {
        return (a * m_samples[std::size_t((c * 127) >> 16)] + 0x8000) >> 16;
    }

    // The default table of an id 0 to 17.
    static FxTable defaultTable(int id);
    // Adds every default table whose id is missing from the database's array, in id order.
    static void ensureDefaults(int dbId);

    // Archives before version 112 and from 120 to 124 may hold a broken table 17: one with a
    // negative sample reads as the built-in random table.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    FxTable* clone() const override;

private:
    QString m_name;
    CurveSamples::Samples m_samples{};
};

template <> inline Archive::ArrayId getArrayIdForType<FxTable>()
{
    return 33;
}
