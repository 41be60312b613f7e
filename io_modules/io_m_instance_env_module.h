// What an instance script of API 2.0 or later sees as `module` (Lua class v2.InstanceEnvModule):
// a shared object that Lua frees when it no longer refers to it, forwarding property reads, the
// shared table and the gated name, version and API version texts to its module runtime, which
// it does not own.
#pragma once

#include <memory>

class IoMRuntimeModule;
struct lua_State;

class IoMInstanceEnvModule
{
public:
    explicit IoMInstanceEnvModule(IoMRuntimeModule* module);
    ~IoMInstanceEnvModule();
    IoMInstanceEnvModule(const IoMInstanceEnvModule&) = delete;
    IoMInstanceEnvModule& operator=(const IoMInstanceEnvModule&) = delete;

    IoMRuntimeModule& module() const;

    // Registers the class into the namespace "v2" of the state.
    static void registerLuaClass(lua_State* L);
    // Pushes a new shared object over the module runtime.
    static void push(lua_State* L, IoMRuntimeModule* module);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};
