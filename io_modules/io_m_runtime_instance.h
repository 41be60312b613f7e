// The live side of one IO-module instance on the IO-module thread: its main script run in a
// sandbox of its own inside its module's Lua state, its trigger, condition, action and property
// runtimes, its lifecycle and broadcast handlers, and its status values. Scripts see it as
// `instance` (Lua class v2.Instance) or, for modules older than API 2.0, as `module`
// (v1.Module). The runtime manager creates, asks and destroys it.
#pragma once

#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_status_publisher.h"
#include "model/io_m_type_key.h"

#include "script/lua/lua_bind_ref.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>

class IoMInstance;
class IoModule;
class IoMRuntimeAction;
class IoMRuntimeCondition;
class IoMRuntimeModule;
class IoMTriggerData;
class TriggerCondition;
class TriggerData;
class TriggerEvent;
template <class T> class IoMRuntimeProperty;
template <class Owner> class IoMRuntimeTrigger;

class IoMRuntimeInstance
{
public:
    IoMRuntimeInstance(lua_State* L, unsigned int instanceNumber, const QString& moduleFolder,
                       IoMStatusPublisher& publisher);
    // Calls the cleanup handler, drops the sandbox and collects garbage.
    ~IoMRuntimeInstance();
    IoMRuntimeInstance(const IoMRuntimeInstance&) = delete;
    IoMRuntimeInstance& operator=(const IoMRuntimeInstance&) = delete;

    // Builds the instance's sandbox and runs the instance main script in it once.
    void loadScript(const QByteArray& script, bool scrambled, IoMRuntimeModule& module);

    void callInitialiseHandler();
    void callCleanupHandler();
    // A false flag calls nothing.
    void callNetUpHandler(bool flag);
    void callNetDownHandler(bool flag);
    void callTimeChangeHandler();
    // The variables without the last one (the addressed instance's number).
    void callBroadcastEventHandler(const IoMLuaUtils::Variables& variables);

    bool testTrigger(int matchId, const TriggerData& trigger, IoMLuaUtils::Variables& variables);
    void clearTriggerMatch(std::uint16_t typeId, int matchId);
    // Without the condition's negation, which the caller applies.
    bool testCondition(const IoMTriggerData& condition, TriggerEvent& event);
    void doAction(const IoMTriggerData& action, const TriggerEvent& event);
    // Empty when no runtime of this instance has the kind and type id.
    QString getDescription(std::uint32_t kind, std::uint16_t typeId, std::uint32_t objectId) const;
    QStringList getIssues(std::uint32_t kind, std::uint16_t typeId, std::uint32_t objectId) const;

    // Lua surface (classes v1.Module and v2.Instance).
    LuaBind::LuaRef property(const QString& name) const;
    IoMRuntimeProperty<IoMInstance>* propertyObject(const QString& name) const;
    IoMRuntimeTrigger<IoMInstance>* trigger(const QString& name) const;
    IoMRuntimeCondition* condition(const QString& name) const;
    IoMRuntimeAction* action(const QString& name) const;
    // Converts the table and queues it as a broadcast addressed by its last value.
    void broadcast(const LuaBind::LuaRef& table);
    QString name() const;
    // get_status: null for an undeclared key (logged).
    bool getStatus(const QString& key, QString& value) const;
    void setStatus(const QString& key, const QString& value);
    std::uint32_t instanceNumber() const { return m_instanceNumber; }
    const IoModule* module() const;

    enum HandlerSlot { NetUp, NetDown, Initialise, Cleanup, TimeChange, BroadcastEvent, SlotCount };
    LuaBind::LuaRef handler(HandlerSlot slot) const;
    void setHandler(HandlerSlot slot, LuaBind::LuaRef handler);

    // Registers the instance class under `className` in namespace "v1" or "v2".
    static void registerLuaClass(lua_State* L, const char* namespaceName, const char* className);

    // The module's Lua state, which this runtime lives in.
    lua_State* luaState() const { return m_L; }

private:
    struct Objects;

    // `ask` of the runtime of the kind and type id; an empty result when there is none.
    template <class Result, class Ask>
    Result askRuntime(std::uint32_t kind, std::uint16_t typeId, Ask ask) const;

    std::unique_ptr<Objects> m_objects;
    lua_State* m_L;
    std::uint32_t m_instanceNumber;
    QString m_moduleFolder;
    std::map<IoMTypeKey, QString> m_typeNames;
    IoMStatusPublisher& m_publisher;
    IoMStatusPublisher::Values m_status;
    std::map<QString, std::unique_ptr<IoMRuntimeAction>> m_actions;
    std::map<QString, std::unique_ptr<IoMRuntimeCondition>> m_conditions;
    std::map<QString, std::unique_ptr<IoMRuntimeProperty<IoMInstance>>> m_properties;
    std::map<QString, std::unique_ptr<IoMRuntimeTrigger<IoMInstance>>> m_triggers;
    LuaBind::LuaRef m_handlers[SlotCount];
};
