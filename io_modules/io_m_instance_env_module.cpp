#include "io_modules/io_m_instance_env_module.h"

#include "io_modules/io_m_api_names.h"
#include "io_modules/io_m_runtime_module.h"
#include "model/io_module.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

struct IoMInstanceEnvModule::Record
{
    IoMRuntimeModule* module = nullptr;
};

namespace {

using EnvModulePtr = LuaBind::RefCountedPtr<IoMInstanceEnvModule>;

IoMRuntimeModule& forwarded(lua_State* L)
{
    return LuaBind::checkClass<EnvModulePtr>(L, 1)->get()->module();
}

int callForwardedProperty(lua_State* L)
{
    IoMRuntimeModule& module = forwarded(L);
    module.property(QString::fromUtf8(luaL_checkstring(L, 2))).push();
    return 1;
}

int readSharedTable(lua_State* L)
{
    forwarded(L).sharedTable().push();
    return 1;
}

template <QString (IoMRuntimeModule::*read)() const> int readForwardedGatedText(lua_State* L)
{
    IoMRuntimeModule& module = forwarded(L);
    const char* member = read == &IoMRuntimeModule::name      ? "name"
                         : read == &IoMRuntimeModule::version ? "version"
                                                              : "api_version";
    static const SoftwareVersion none;
    requireIoModuleApi(L, module.module() ? module.module()->package().ioModuleApiVersion : none,
                       member, 2, 2);
    LuaBind::Stack<QString>::push(L, (module.*read)());
    return 1;
}

} // namespace

IoMInstanceEnvModule::IoMInstanceEnvModule(IoMRuntimeModule* module)
    : m_record(std::make_unique<Record>())
{
    m_record->module = module;
}

IoMInstanceEnvModule::~IoMInstanceEnvModule() = default;

IoMRuntimeModule& IoMInstanceEnvModule::module() const
{
    return *m_record->module;
}

void IoMInstanceEnvModule::registerLuaClass(lua_State* L)
{
    lua_atpanic(L, &LuaBind::throwingPanic);
    const LuaBind::Namespace v2 = LuaBind::Namespace::global(L).beginNamespace("v2");
    LuaBind::Class<EnvModulePtr>(L, "InstanceEnvModule", "v2.InstanceEnvModule")
        .withClassTable()
        .method("property", &callForwardedProperty)
        .getter("shared_table", &readSharedTable)
        .getter("name", &readForwardedGatedText<&IoMRuntimeModule::name>)
        .getter("version", &readForwardedGatedText<&IoMRuntimeModule::version>)
        .getter("api_version", &readForwardedGatedText<&IoMRuntimeModule::apiVersion>)
        .end(v2);
}

void IoMInstanceEnvModule::push(lua_State* L, IoMRuntimeModule* module)
{
    LuaBind::push<EnvModulePtr>(L, EnvModulePtr(new IoMInstanceEnvModule(module)));
}
