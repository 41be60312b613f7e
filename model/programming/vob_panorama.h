// A canvas of the media-oriented second project model (typed array 2 of such a document): its
// user number and name, pixel size (1920 x 1080 by default), a reference id, uuid and text, a
// mode, a switch, a background colour and two counts, the first of them a rate that is never 0.
//
// Stored as the user id (block 441; before archive version 300 the name then a u32 number,
// untagged), the size, reference id, uuid, text, mode (one byte), switch, colour, rate and count.
#pragma once

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QSize>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace Vob {

class Panorama : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 351; }

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    const QSize& canvasSize() const { return m_canvasSize; }
    void setCanvasSize(const QSize& size) { m_canvasSize = size; }
    std::uint32_t referenceId() const { return m_referenceId; }
    void setReferenceId(std::uint32_t id) { m_referenceId = id; }
    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    std::uint32_t mode() const { return m_mode; }
    void setMode(std::uint8_t mode) { m_mode = mode; }
    bool isSwitchOn() const { return m_switch; }
    void setSwitchOn(bool on) { m_switch = on; }
    // ARGB.
    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t argb) { m_colour = argb; }
    std::uint32_t rate() const { return m_rate; }
    // A rate of 0 becomes 1.
    void setRate(std::uint32_t rate) { m_rate = rate == 0 ? 1 : rate; }
    std::uint32_t count() const { return m_count; }
    void setCount(std::uint32_t count) { m_count = count; }

    // Empty for 0xFFFFFFFF or when array 2 of the default database holds no panorama of that id;
    // otherwise the name, or the translated "Panorama" and the number when the name is empty.
    static QString displayName(std::uint32_t id);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Panorama* clone() const override;

private:
    UserObjectId m_userId;
    QSize m_canvasSize{1920, 1080};
    std::uint32_t m_referenceId = 0xFFFFFFFFu;
    QUuid m_uuid;
    QString m_text;
    std::uint32_t m_mode = 0;
    bool m_switch = true;
    std::uint32_t m_colour = 0xFFA0A0A4u;
    std::uint32_t m_rate = 24;
    std::uint32_t m_count = 4;
};

} // namespace Vob

template <> inline Archive::ArrayId getArrayIdForType<Vob::Panorama>()
{
    return 2;
}
