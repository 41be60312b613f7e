// An analog input of module scripts (`AnalogInput`): binds to an analog input resource through
// the runtime's GPIO manager and reads its level. Destroying a bound input leaves the resource
// bound until the runtime context is rebuilt.
#pragma once

#include "model/programming/analog_input_resource.h"
#include "script/lua/lua_bind_ref.h"

#include <cstdint>
#include <memory>

class IoMGpioManager;

namespace LuaBind {
class Namespace;
}

class IoMAnalogInput
{
public:
    IoMAnalogInput(lua_State* L, IoMGpioManager* manager);
    ~IoMAnalogInput();
    IoMAnalogInput(const IoMAnalogInput&) = delete;
    IoMAnalogInput& operator=(const IoMAnalogInput&) = delete;

    bool bind(const AnalogInputResource& resource);
    void close();
    // False when not bound.
    bool level(std::uint8_t& level) const;
    LuaBind::LuaRef levelChangedHandler() const;
    void setLevelChangedHandler(LuaBind::LuaRef handler);

    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};
