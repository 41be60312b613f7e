// One DALI scene of the project: its name and the DALI level each fixture stores for it. The
// scene numbers are held by the project's DALI scene directory. Kept in typed array 13.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <map>

class DaliScene : public Archive::ObjectBase
{
public:
    using Levels = std::map<std::uint32_t, std::uint8_t>;
    static constexpr std::uint8_t noLevel = 255;

    static int staticTypeCode() { return 133; }

    const QString& name() const { return m_name; }
    // Stored with every line feed replaced by a space.
    void setName(const QString& name);
    const Levels& levels() const { return m_levels; }
    // 255 for a fixture the scene does not hold.
    std::uint8_t level(std::uint32_t fixtureId) const;
    void setLevel(std::uint32_t fixtureId, std::uint8_t level) { m_levels[fixtureId] = level; }

    // The name, then the levels as a map by fixture id.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    DaliScene* clone() const override;

private:
    QString m_name;
    Levels m_levels;
};

template <> inline Archive::ArrayId getArrayIdForType<DaliScene>()
{
    return 13;
}
