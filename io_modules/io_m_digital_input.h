// A digital input of module scripts (`DigitalInput`): binds to a digital input resource through
// the runtime's GPIO manager and reads its state and held flag. Destroying a bound input leaves
// the resource bound until the runtime context is rebuilt.
#pragma once

#include "model/programming/digital_input_resource.h"
#include "script/lua/lua_bind_ref.h"

#include <memory>

class IoMGpioManager;

namespace LuaBind {
class Namespace;
}

class IoMDigitalInput
{
public:
    enum Handler { StateChanged = 0, Held = 1, Repeat = 2 };

    IoMDigitalInput(lua_State* L, IoMGpioManager* manager);
    ~IoMDigitalInput();
    IoMDigitalInput(const IoMDigitalInput&) = delete;
    IoMDigitalInput& operator=(const IoMDigitalInput&) = delete;

    bool bind(const DigitalInputResource& resource);
    void close();
    // An unbound input logs the query and reads false.
    bool state() const;
    bool held() const;
    LuaBind::LuaRef handler(Handler which) const;
    void setHandler(Handler which, LuaBind::LuaRef handler);

    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    // State and held of the bound input; false for both, logged, when unbound.
    void read(bool& state, bool& held) const;

    struct Record;
    std::unique_ptr<Record> m_record;
};
