// A station of a remote-device type (device type 100 to 254): the physical panels of older
// projects. Besides the shared station fields it carries four numeric values, and a fifth for
// device type 103; none is interpreted, all survive load, clone and save.
#pragma once

#include "model/station.h"

#include <cstdint>

class PhysicalStation : public Station
{
public:
    static int staticTypeCode() { return 455; }
    // The device type whose stations persist the fifth value.
    static constexpr std::uint8_t fiveValueDeviceType = 103;

    std::uint32_t physicalValue1() const { return m_physicalValue1; }
    void setPhysicalValue1(std::uint32_t value) { m_physicalValue1 = value; }
    std::int32_t physicalValue2() const { return m_physicalValue2; }
    void setPhysicalValue2(std::int32_t value) { m_physicalValue2 = value; }
    std::uint32_t physicalValue3() const { return m_physicalValue3; }
    void setPhysicalValue3(std::uint32_t value) { m_physicalValue3 = value; }
    std::uint32_t physicalValue4() const { return m_physicalValue4; }
    void setPhysicalValue4(std::uint32_t value) { m_physicalValue4 = value; }
    std::uint32_t physicalValue5() const { return m_physicalValue5; }
    void setPhysicalValue5(std::uint32_t value) { m_physicalValue5 = value; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PhysicalStation* clone() const override;

private:
    bool hasFifthValue() const { return getModel().deviceType == fiveValueDeviceType; }

    std::uint32_t m_physicalValue1 = 0xFFFFFFFFu;
    std::int32_t m_physicalValue2 = 500;
    std::uint32_t m_physicalValue3 = 0;
    std::uint32_t m_physicalValue4 = 0xFFFFFFFFu;
    std::uint32_t m_physicalValue5 = 0;
};

template <> inline Archive::ArrayId getArrayIdForType<PhysicalStation>()
{
    return 50;
}
