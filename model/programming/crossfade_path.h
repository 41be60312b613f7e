// How a fade travels from its start value to its end value: 128 samples of a 16.16 curve over the
// fade's duration (sample i at position i / 127). The playback engine looks paths up by object
// id; every project holds the fourteen default paths under ids 0 to 13. Kept in typed array
// "crossfadepath".
#pragma once

#include "model/programming/curve_samples.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>

class CrossfadePath : public Archive::ObjectBase
{
public:
    static constexpr int defaultCount = 14;

    static int staticTypeCode() { return 208; }

    CrossfadePath() = default;
    CrossfadePath(const QString& name, const CurveSamples::Samples& samples)
        : m_name(name), m_samples(samples)
    {
    }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const CurveSamples::Samples& samples() const { return m_samples; }
    void setSamples(const CurveSamples::Samples& samples) { m_samples = samples; }

    // The 16.16 curve value at position c (0 to 65535; 65536 gives the last sample).
    std::int64_t lookup(std::int64_t c) const { return CurveSamples::interpolate(m_samples, c); }
    // From a toward b at position c along the curve.
    std::int64_t mix(std::int64_t a, std::int64_t b, std::int64_t c) const
    {
        return a + (((b - a) * lookup(c) + 0x8000) >> 16);
    }

    // The default path of an id 0 to 13.
    static CrossfadePath defaultPath(int id);
    // Adds every default path whose id is missing from the database's array, in id order.
    static void ensureDefaults(int dbId);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    CrossfadePath* clone() const override;

private:
    QString m_name;
    CurveSamples::Samples m_samples{};
};

template <> inline Archive::ArrayId getArrayIdForType<CrossfadePath>()
{
    return 32;
}
