// An imported recording of DMX output: the recording file kept among the project's resources
// (folder "dmx_recordings"), the set of DMX universes it contains and, for each recorded
// universe, the project universe it plays on. Timeline elements of the recording preset type
// refer to it. Kept in typed array "dmx_recordings".
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <map>

class DmxRecording : public Archive::ObjectBase
{
public:
    using Universes = boost::dynamic_bitset<std::uint64_t>;
    using UniverseMap = std::map<std::uint16_t, std::uint32_t>;
    static constexpr std::uint16_t noUniverse = 0xFFFF;

    static int staticTypeCode() { return 621; }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& secondText() const { return m_secondText; }
    void setSecondText(const QString& text) { m_secondText = text; }
    std::uint64_t wideValue() const { return m_wideValue; }
    void setWideValue(std::uint64_t value) { m_wideValue = value; }
    std::uint16_t shortValue() const { return m_shortValue; }
    void setShortValue(std::uint16_t value) { m_shortValue = value; }
    const Universes& universes() const { return m_universes; }
    void setUniverses(const Universes& universes) { m_universes = universes; }
    double realValue() const { return m_realValue; }
    void setRealValue(double value) { m_realValue = value; }
    const QUuid& identifier() const { return m_identifier; }
    void setIdentifier(const QUuid& identifier) { m_identifier = identifier; }
    const QUuid& resource() const { return m_resource; }
    void setResource(const QUuid& resource) { m_resource = resource; }
    // Kept as read; indexing the project's resources changes no object.
    const QString& file() const { return m_file; }
    void setFile(const QString& file) { m_file = file; }
    const UniverseMap& universeMap() const { return m_universeMap; }
    // Replaces the whole map, as an undo puts a kept map back.
    void setUniverseMap(const UniverseMap& map) { m_universeMap = map; }

    // Whether the recording contains universe n (false beyond the bit vector).
    bool hasUniverse(std::uint16_t n) const;
    // Maps a contained universe to a project universe; a universe not contained is ignored.
    void setUniverseTarget(std::uint16_t n, std::uint32_t universeId);
    void clearUniverseTarget(std::uint16_t n);
    // The project universe of recorded universe n; INVALID_OBJECT when unmapped.
    std::uint32_t universeTarget(std::uint16_t n) const;
    // The first contained universe, in ascending order, whose target is universeId
    // (INVALID_OBJECT finds the first unmapped one); 0xFFFF when none.
    std::uint16_t recordedUniverseFor(std::uint32_t universeId) const;
    bool usesUniverse(std::uint32_t universeId) const;
    // Unmaps every contained universe that plays on universeId.
    void removeUniverse(std::uint32_t universeId);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    DmxRecording* clone() const override;

private:
    void readUniverseMap(InStream& in);

    QString m_name;
    QString m_secondText;
    std::uint64_t m_wideValue = 0;
    std::uint16_t m_shortValue = 0xFFFF;
    Universes m_universes;
    double m_realValue = 0.0;
    QUuid m_identifier;
    QUuid m_resource;
    QString m_file;
    UniverseMap m_universeMap;
};

template <> inline Archive::ArrayId getArrayIdForType<DmxRecording>()
{
    return 55;
}

// The name shown for recording recordingId of the current database: empty when the id is -1 or
// no such recording exists; the recording's name, or when that is empty the name of its file
// (the base name without extension when baseNameOnly). derived, when given, tells whether the
// name came from the file.
QString recordingDisplayName(std::uint32_t recordingId, bool baseNameOnly, bool* derived = nullptr);
