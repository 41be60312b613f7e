// The project view's state in the second project model: values by 16-bit key, a 16-bit setting
// and a switch. Stored as a map (block 8) of u16 keys to i32 values, the setting and the switch.
#pragma once

#include "archive/object_base.h"

#include <cstdint>
#include <map>

namespace Vob {

class ProjectViewState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 353; }

    // -1 when the key is absent.
    std::int32_t value(std::uint16_t key) const;
    void setValue(std::uint16_t key, std::int32_t value) { m_values[key] = value; }
    const std::map<std::uint16_t, std::int32_t>& values() const { return m_values; }
    std::uint16_t setting() const { return m_setting; }
    void setSetting(std::uint16_t setting) { m_setting = setting; }
    bool isSwitchOn() const { return m_switch; }
    void setSwitchOn(bool on) { m_switch = on; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ProjectViewState* clone() const override;

private:
    std::map<std::uint16_t, std::int32_t> m_values;
    std::uint16_t m_setting = 1;
    bool m_switch = true;
};

} // namespace Vob
