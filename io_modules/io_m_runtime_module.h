// The runtime of one IO module of the project: its own Lua state (shared by the module's
// instance scripts), its main script run in a sandbox of its own, the lifecycle handlers that
// script sets, its module property objects, and the object scripts see as `module` (Lua class
// v2.Module). Lives on the IO-module runtime thread; the manager creates, drives and destroys it.
#pragma once

#include "io_modules/io_m_runtime_property.h"
#include "io_modules/io_m_runtime_trigger.h"
#include "model/io_m_type_key.h"

#include "script/lua/lua_bind_ref.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class IoModule;

class IoMRuntimeModule
{
public:
    IoMRuntimeModule(std::uint32_t moduleId, const QString& packageFolder);
    // Calls the cleanup handler, then closes the Lua state.
    ~IoMRuntimeModule();
    IoMRuntimeModule(const IoMRuntimeModule&) = delete;
    IoMRuntimeModule& operator=(const IoMRuntimeModule&) = delete;

    // Builds the module's sandbox and runs the module main script in it.
    void loadScript(const QByteArray& script, bool scrambled);

    void callInitialiseHandler();
    void callCleanupHandler();
    void callTimeChangeHandler();
    // A false flag calls nothing.
    void callNetUpHandler(bool flag);
    void callNetDownHandler(bool flag);

    // The description of a module-level trigger of the type key; `found` false when the module
    // has no such trigger.
    QString getDescription(const IoMTypeKey& key, std::uint32_t objectId, bool& found) const;

    void collectGarbageStep();
    lua_State* luaState() const;
    std::uint32_t moduleId() const { return m_moduleId; }

    // Lua surface (class v2.Module).
    LuaBind::LuaRef property(const QString& name) const;
    LuaBind::LuaRef sharedTable() const;
    LuaBind::LuaRef initialiseHandler() const;
    void setInitialiseHandler(LuaBind::LuaRef handler);
    LuaBind::LuaRef netUpHandler() const;
    void setNetUpHandler(LuaBind::LuaRef handler);
    LuaBind::LuaRef netDownHandler() const;
    void setNetDownHandler(LuaBind::LuaRef handler);
    LuaBind::LuaRef cleanupHandler() const;
    void setCleanupHandler(LuaBind::LuaRef handler);
    LuaBind::LuaRef timeChangeHandler() const;
    void setTimeChangeHandler(LuaBind::LuaRef handler);
    QString name() const;
    // "IO module " and the name, for log lines about the module's state.
    QString ownerText() const;
    QString version() const;
    QString apiVersion() const;
    IoMRuntimeProperty<IoModule>* propertyObject(const QString& name) const;
    IoMRuntimeTrigger<IoModule>* trigger(const QString& name) const;
    const IoModule* module() const;

    // Registers the class v2.Module into the namespace "v2" of the state.
    static void registerLuaClass(lua_State* L);

private:
    struct Context;
    struct Handlers;

    std::uint32_t m_moduleId;
    std::unique_ptr<Context> m_context;
    std::map<IoMTypeKey, QString> m_typeNames;
    std::map<QString, std::unique_ptr<IoMRuntimeProperty<IoModule>>> m_properties;
    std::map<QString, std::unique_ptr<IoMRuntimeTrigger<IoModule>>> m_triggers;
};
