// A set of override properties of the second project model: three bytes, two numbers, a switch,
// a reference id, a text, a uuid, a colour and a mode.
//
// Stored as the first and second byte, the third byte (from archive version 170), the two
// numbers and the switch; streams before version 171 end there. Then the reference id, uuid and
// text, the colour (from version 196) and the mode (one byte, from version 187).
#pragma once

#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace Vob {

class OverrideProperties : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 382; }

    std::uint8_t firstByte() const { return m_firstByte; }
    void setFirstByte(std::uint8_t value) { m_firstByte = value; }
    std::uint8_t secondByte() const { return m_secondByte; }
    void setSecondByte(std::uint8_t value) { m_secondByte = value; }
    std::uint8_t thirdByte() const { return m_thirdByte; }
    void setThirdByte(std::uint8_t value) { m_thirdByte = value; }
    std::uint32_t firstNumber() const { return m_firstNumber; }
    void setFirstNumber(std::uint32_t value) { m_firstNumber = value; }
    std::uint32_t secondNumber() const { return m_secondNumber; }
    void setSecondNumber(std::uint32_t value) { m_secondNumber = value; }
    bool isSwitchOn() const { return m_switch; }
    void setSwitchOn(bool on) { m_switch = on; }
    std::uint32_t referenceId() const { return m_referenceId; }
    void setReferenceId(std::uint32_t id) { m_referenceId = id; }
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    // ARGB.
    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t argb) { m_colour = argb; }
    std::uint32_t mode() const { return m_mode; }
    void setMode(std::uint8_t mode) { m_mode = mode; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    OverrideProperties* clone() const override;

private:
    std::uint8_t m_firstByte = 3;
    std::uint8_t m_secondByte = 4;
    std::uint8_t m_thirdByte = 10;
    std::uint32_t m_firstNumber = 15;
    std::uint32_t m_secondNumber = 18;
    bool m_switch = true;
    std::uint32_t m_referenceId = 0xFFFFFFFFu;
    QString m_text;
    QUuid m_uuid;
    std::uint32_t m_colour = 0xFF000000u;
    std::uint32_t m_mode = 0;
};

} // namespace Vob
