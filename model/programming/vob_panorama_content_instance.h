// One piece of content placed on a panorama of the second project model (typed array 8 of such a
// document): four object ids, a uuid, a content kind (254 by default; 252 takes its source from
// the fourth id), a position, four 16-bit values, a 32-bit value and a flag.
//
// Stored as the four ids, the uuid (from archive version 152), kind (u8), position, the four
// u16 values, the i32 value and the flag (from version 300).
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QPoint>
#include <QUuid>

#include <array>
#include <cstdint>

namespace Vob {

class PanoramaContentInstance : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 363; }

    // Index 0 to 3: the first to the fourth id.
    std::uint32_t objectId(int index) const { return m_objectIds.at(index); }
    void setObjectId(int index, std::uint32_t id) { m_objectIds.at(index) = id; }
    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    std::uint8_t kind() const { return m_kind; }
    void setKind(std::uint8_t kind) { m_kind = kind; }
    const QPoint& position() const { return m_position; }
    void setPosition(const QPoint& position) { m_position = position; }
    std::uint16_t value16(int index) const { return m_values16.at(index); }
    void setValue16(int index, std::uint16_t value) { m_values16.at(index) = value; }
    std::int32_t value32() const { return m_value32; }
    void setValue32(std::int32_t value) { m_value32 = value; }
    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PanoramaContentInstance* clone() const override;

private:
    std::array<std::uint32_t, 4> m_objectIds{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    QUuid m_uuid;
    std::uint8_t m_kind = 254;
    QPoint m_position{0, 0};
    std::array<std::uint16_t, 4> m_values16{};
    std::int32_t m_value32 = 0;
    bool m_flag = false;
};

} // namespace Vob

template <> inline Archive::ArrayId getArrayIdForType<Vob::PanoramaContentInstance>()
{
    return 8;
}
