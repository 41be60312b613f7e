// How a requested intensity maps to an output level: 256 entries of 8 bits. A fixture names its
// dimmer curve by object id; every project holds the eight default curves under ids 0 to 7.
// Kept in typed array "dimmercurve".
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <array>
#include <cstdint>

class DimmerCurve : public Archive::ObjectBase
{
public:
    static constexpr int entryCount = 256;
    static constexpr int defaultCount = 8;
    using Entries = std::array<std::uint8_t, entryCount>;

    static int staticTypeCode() { return 210; }

    DimmerCurve() = default;
    DimmerCurve(const QString& name, const Entries& entries) : m_name(name), m_entries(entries) {}

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const Entries& entries() const { return m_entries; }
    void setEntries(const Entries& entries) { m_entries = entries; }

    // The entry of an 8-bit level, limited to 0 to 255.
    std::uint8_t lookup8(std::int32_t v) const
    {
        return v <= 0 ? m_entries[0] : v < entryCount ? m_entries[std::size_t(v)] : m_entries[255];
    }
    // A 16-bit level (0 to 65535) through the curve, interpolated between entries.
    std::int32_t lookup16(std::int32_t v) const
    {
        if (v <= 0)
            return m_entries[0] * 257;
        if (v >= 65535)
            return m_entries[255] * 257;
        const std::int64_t t = std::int64_t(v) * 255;
        const std::size_t i = std::size_t(t >> 16);
        const std::int64_t f = t & 0xFFFF;
        const std::int64_t low = m_entries[i];
        const std::int64_t high = m_entries[i + 1];
        return std::int32_t(low * 257 + ((f * (high - low) * 257 + 0x8000) >> 16));
    }

    // The default curve of an id 0 to 7, named in the current language.
    static DimmerCurve defaultCurve(int id);
    // Adds every default curve whose id is missing from the database's array, in id order.
    static void ensureDefaults(int dbId);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    DimmerCurve* clone() const override;

private:
    QString m_name;
    Entries m_entries{};
};

template <> inline Archive::ArrayId getArrayIdForType<DimmerCurve>()
{
    return 31;
}
