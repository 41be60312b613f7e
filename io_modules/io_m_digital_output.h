// A digital output of module scripts (`DigitalOutput`): binds to a digital output resource
// through the runtime's GPIO manager, which stores the state it is set to. Destroying a bound
// output leaves the resource bound until the runtime context is rebuilt.
#pragma once

#include "model/programming/digital_output_resource.h"

#include <lua.hpp>

#include <memory>

class IoMGpioManager;

namespace LuaBind {
class Namespace;
}

class IoMDigitalOutput
{
public:
    IoMDigitalOutput(lua_State* L, IoMGpioManager* manager);
    ~IoMDigitalOutput();
    IoMDigitalOutput(const IoMDigitalOutput&) = delete;
    IoMDigitalOutput& operator=(const IoMDigitalOutput&) = delete;

    bool bind(const DigitalOutputResource& resource);
    void close();
    // An unbound output logs the query and reads false.
    bool state() const;
    // Ignored when unbound.
    void setState(bool state);

    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};
