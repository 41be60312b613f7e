#include "io_modules/io_m_runtime_instance.h"

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_api_names.h"
#include "io_modules/io_m_instance_env_module.h"
#include "io_modules/io_m_runtime_action.h"
#include "io_modules/io_m_runtime_condition.h"
#include "io_modules/io_m_runtime_handles.h"
#include "io_modules/io_m_runtime_module.h"
#include "io_modules/io_m_runtime_property.h"
#include "io_modules/io_m_runtime_trigger.h"
#include "io_modules/io_m_sandbox.h"
#include "io_modules/io_m_script_guard.h"
#include "io_modules/io_m_script_loader.h"
#include "io_modules/io_modules_api.h"
#include "model/io_m_instance.h"
#include "model/io_m_trigger_data.h"
#include "model/io_module.h"
#include "model/object_display_names.h"
#include "model/trigger_data.h"
#include "model/trigger_type.h"

#include "io/trigger_event.h"
#include "io/trigger_manager.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_clock.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/logging.h"

#include <QCoreApplication>
#include <QUuid>

struct IoMRuntimeInstance::Objects
{
    Archive::ConstObjectPtr<IoMInstance> instance;
    Archive::ConstObjectPtr<IoModule> module;
    QUuid sandboxId;
};

namespace {

constexpr std::uint32_t instanceTriggerKind = 16;
constexpr std::uint32_t instanceConditionKind = 17;
constexpr std::uint32_t instanceActionKind = 18;

void logInstanceText(int level, const QString& text)
{
    gDebugLog(5, static_cast<unsigned>(level), "%s", text.toUtf8().constData());
}

QString instanceText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

template <class R>
R* runtimeByName(const std::map<QString, std::unique_ptr<R>>& runtimes, const QString& name)
{
    const auto found = runtimes.find(name);
    return found == runtimes.end() ? nullptr : found->second.get();
}

// ---- Lua surface ----

IoMRuntimeInstance& instanceSelf(lua_State* L)
{
    return IoMRuntimeHandles::self<IoMRuntimeInstance>(L, 1);
}

const SoftwareVersion& instanceApiVersion(const IoMRuntimeInstance& instance)
{
    static const SoftwareVersion none;
    const IoModule* module = instance.module();
    return module ? module->package().ioModuleApiVersion : none;
}

QString instanceNameArgument(lua_State* L)
{
    return QString::fromUtf8(luaL_checkstring(L, 2));
}

template <IoMRuntimeInstance::HandlerSlot slot> int readInstanceHandler(lua_State* L)
{
    instanceSelf(L).handler(slot).push();
    return 1;
}

template <IoMRuntimeInstance::HandlerSlot slot> int writeInstanceHandler(lua_State* L)
{
    instanceSelf(L).setHandler(slot, LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

int readInstanceTimeChange(lua_State* L)
{
    IoMRuntimeInstance& instance = instanceSelf(L);
    requireIoModuleApi(L, instanceApiVersion(instance), "time_change", 2, 1);
    instance.handler(IoMRuntimeInstance::TimeChange).push();
    return 1;
}

// Writing needs the version reading needs; the message names the version of the change that
// made the member writable for every module.
int writeInstanceTimeChange(lua_State* L)
{
    IoMRuntimeInstance& instance = instanceSelf(L);
    if (!ioModuleApiAtLeast(instanceApiVersion(instance), 2, 1, 0)) {
        const QByteArray text = ioModuleApiGateText(QStringLiteral("time_change"), 2, 2).toUtf8();
        luaL_error(L, "%s", text.constData());
    }
    instance.setHandler(IoMRuntimeInstance::TimeChange, LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

int callInstanceProperty(lua_State* L)
{
    IoMRuntimeInstance& instance = instanceSelf(L);
    instance.property(instanceNameArgument(L)).push();
    return 1;
}

template <class R> int pushRuntimeOrNil(lua_State* L, R* runtime)
{
    if (runtime)
        IoMRuntimeHandles::push(L, runtime);
    else
        lua_pushnil(L);
    return 1;
}

int callInstanceTrigger(lua_State* L)
{
    IoMRuntimeInstance& instance = instanceSelf(L);
    return pushRuntimeOrNil(L, instance.trigger(instanceNameArgument(L)));
}

int callInstanceCondition(lua_State* L)
{
    IoMRuntimeInstance& instance = instanceSelf(L);
    return pushRuntimeOrNil(L, instance.condition(instanceNameArgument(L)));
}

int callInstanceAction(lua_State* L)
{
    IoMRuntimeInstance& instance = instanceSelf(L);
    return pushRuntimeOrNil(L, instance.action(instanceNameArgument(L)));
}

int callInstancePropertyObject(lua_State* L)
{
    IoMRuntimeInstance& instance = instanceSelf(L);
    const QString name = instanceNameArgument(L);
    if (!lua_toboolean(L, 3))
        requireIoModuleApi(L, instanceApiVersion(instance), "property_object", 2, 5);
    return pushRuntimeOrNil(L, instance.propertyObject(name));
}

int callInstanceBroadcast(lua_State* L)
{
    IoMRuntimeInstance& instance = instanceSelf(L);
    luaL_checktype(L, 2, LUA_TTABLE);
    instance.broadcast(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

int readInstanceName(lua_State* L)
{
    LuaBind::Stack<QString>::push(L, instanceSelf(L).name());
    return 1;
}

int callInstanceGetStatus(lua_State* L)
{
    IoMRuntimeInstance& instance = instanceSelf(L);
    requireIoModuleApi(L, instanceApiVersion(instance), "get_status", 2, 2);
    QString value;
    if (instance.getStatus(instanceNameArgument(L), value))
        LuaBind::Stack<QString>::push(L, value);
    else
        lua_pushnil(L);
    return 1;
}

int callInstanceSetStatus(lua_State* L)
{
    IoMRuntimeInstance& instance = instanceSelf(L);
    requireIoModuleApi(L, instanceApiVersion(instance), "set_status", 2, 2);
    const QString key = instanceNameArgument(L);
    instance.setStatus(key, QString::fromUtf8(luaL_checkstring(L, 3)));
    return 0;
}

} // namespace

void IoMRuntimeInstance::registerLuaClass(lua_State* L, const char* namespaceName,
                                          const char* className)
{
    // The metatable names outlive the registration: the binding layer keeps the pointer.
    const bool v1 = qstrcmp(namespaceName, "v1") == 0;
    const char* metatableName = v1 ? "v1.Module" : "v2.Instance";
    lua_atpanic(L, &LuaBind::throwingPanic);
    const LuaBind::Namespace target = LuaBind::Namespace::global(L).beginNamespace(namespaceName);
    LuaBind::Class<IoMRuntimeInstance*>(L, className, metatableName)
        .withClassTable()
        .method("property", &callInstanceProperty)
        .method("trigger", &callInstanceTrigger)
        .method("condition", &callInstanceCondition)
        .method("action", &callInstanceAction)
        .method("broadcast", &callInstanceBroadcast)
        .getter("name", &readInstanceName)
        .getter("net_up", &readInstanceHandler<NetUp>)
        .setter("net_up", &writeInstanceHandler<NetUp>)
        .getter("net_down", &readInstanceHandler<NetDown>)
        .setter("net_down", &writeInstanceHandler<NetDown>)
        .getter("initialize", &readInstanceHandler<Initialise>)
        .setter("initialize", &writeInstanceHandler<Initialise>)
        .getter("initialise", &readInstanceHandler<Initialise>)
        .setter("initialise", &writeInstanceHandler<Initialise>)
        .getter("cleanup", &readInstanceHandler<Cleanup>)
        .setter("cleanup", &writeInstanceHandler<Cleanup>)
        .getter("broadcast_event", &readInstanceHandler<BroadcastEvent>)
        .setter("broadcast_event", &writeInstanceHandler<BroadcastEvent>)
        .getter("time_change", &readInstanceTimeChange)
        .setter("time_change", &writeInstanceTimeChange)
        .method("get_status", &callInstanceGetStatus)
        .method("set_status", &callInstanceSetStatus)
        .method("property_object", &callInstancePropertyObject)
        .end(target);
}

// ---- Construction and script ----

IoMRuntimeInstance::IoMRuntimeInstance(lua_State* L, unsigned int instanceNumber,
                                       const QString& moduleFolder, IoMStatusPublisher& publisher)
    : m_objects(std::make_unique<Objects>()), m_L(L), m_instanceNumber(instanceNumber),
      m_moduleFolder(moduleFolder), m_publisher(publisher)
{
    for (LuaBind::LuaRef& slot : m_handlers)
        slot = LuaBind::LuaRef(L);
    m_objects->instance = Archive::ConstObjectPtr<IoMInstance>::find(instanceNumber);
    if (m_objects->instance)
        m_objects->module =
            Archive::ConstObjectPtr<IoModule>::find(m_objects->instance->moduleId());
    m_status = IoMStatusPublisher::initialStatus(instanceNumber);
    if (!m_objects->module)
        return;
    const IoModule& module = *m_objects->module;
    const auto addKind = [&](std::uint32_t kind, auto& runtimes) {
        using Runtime = typename std::decay_t<decltype(runtimes)>::mapped_type::element_type;
        const auto& templates = module.findTemplates(kind);
        for (std::size_t i = 0; i < templates.size(); ++i) {
            const std::uint16_t typeId = module.templateId(kind, static_cast<std::uint16_t>(i));
            runtimes[templates[i].name] = std::make_unique<Runtime>(L, instanceNumber, typeId);
            m_typeNames[IoMTypeKey(kind, typeId)] = templates[i].name;
        }
    };
    addKind(instanceTriggerKind, m_triggers);
    addKind(instanceConditionKind, m_conditions);
    addKind(instanceActionKind, m_actions);
    for (const auto& property : module.configuration().instanceProperties())
        m_properties[property.name] =
            std::make_unique<IoMRuntimeProperty<IoMInstance>>(L, instanceNumber, property.name);
}

IoMRuntimeInstance::~IoMRuntimeInstance()
{
    // The cleanup handler and the collections share one time limit.
    const IoMScriptGuard teardown(m_L);
    callCleanupHandler();
    if (!m_objects->sandboxId.isNull())
        IoMSandbox::destroy(m_L, m_objects->sandboxId);
    // Finalizers run under the time limit and the first error is logged: nothing leaves here.
    QString error;
    for (int pass = 0; pass < 2; ++pass) {
        QString failure;
        if (!IoMScriptGuard::collect(m_L, LUA_GCCOLLECT, failure) && error.isEmpty())
            error = failure;
    }
    if (!error.isEmpty())
        IoMHandlerCall::logHandlerError(IoMHandlerCall::collectionErrorText(
            QCoreApplication::translate("QObject", "IO module instance %1").arg(name()), error));
    // Boxes that scripts kept elsewhere (a module's shared table) stop reaching these objects.
    IoMRuntimeHandles::forget(m_L, this);
    const auto forgetAll = [this](const auto& runtimes) {
        for (const auto& entry : runtimes)
            IoMRuntimeHandles::forget(m_L, entry.second.get());
    };
    forgetAll(m_triggers);
    forgetAll(m_conditions);
    forgetAll(m_actions);
    forgetAll(m_properties);
    for (int slot = SlotCount - 1; slot >= 0; --slot)
        m_handlers[slot] = LuaBind::LuaRef(m_L);
    m_triggers.clear();
    m_properties.clear();
    m_conditions.clear();
    m_actions.clear();
}

void IoMRuntimeInstance::loadScript(const QByteArray& script, bool scrambled,
                                    IoMRuntimeModule& moduleRuntime)
{
    if (!m_objects->module)
        return;
    lua_State* L = m_L;
    const IoMPackage& package = m_objects->module->package();
    m_objects->sandboxId =
        IoMSandbox::create(L, package.ioModuleApiVersion, package.controllerApiVersion);
    IoMSandbox::push(L, m_objects->sandboxId);
    if (!ioModuleApiAtLeast(package.ioModuleApiVersion, 2, 0, 0)) {
        IoMRuntimeHandles::push(L, this);
        lua_setfield(L, -2, "module");
    } else {
        IoMInstanceEnvModule::push(L, &moduleRuntime);
        lua_setfield(L, -2, "module");
        IoMRuntimeHandles::push(L, this);
        lua_setfield(L, -2, "instance");
    }
    IoMSandbox::pushRequire(L, m_moduleFolder, m_objects->sandboxId);
    lua_setfield(L, -2, "require");
    IoMSandbox::pushPackage(L, package, m_objects->sandboxId);
    lua_setfield(L, -2, "package");
    lua_pop(L, 1);

    QString error;
    if (!IoMSandbox::runScript(L, m_objects->sandboxId, script, scrambled,
                               instanceText("%1 instance script").arg(package.name), error) &&
        !error.isEmpty())
        logInstanceText(
            2, instanceText("Error while running instance Lua script for IO module %1 [%2]")
                   .arg(package.name, error));
}

// ---- Handlers ----

void IoMRuntimeInstance::callInitialiseHandler()
{
    callLuaHandler(m_handlers[Initialise], instanceText("Module initialise handler"));
}

void IoMRuntimeInstance::callCleanupHandler()
{
    callLuaHandler(m_handlers[Cleanup], instanceText("Module cleanup handler"));
}

void IoMRuntimeInstance::callNetUpHandler(bool flag)
{
    if (flag)
        callLuaHandler(m_handlers[NetUp], instanceText("Module net_up handler"), flag);
}

void IoMRuntimeInstance::callNetDownHandler(bool flag)
{
    if (flag)
        callLuaHandler(m_handlers[NetDown], instanceText("Module net_down handler"), flag);
}

void IoMRuntimeInstance::callTimeChangeHandler()
{
    callLuaHandler(m_handlers[TimeChange], instanceText("Module time_change handler"));
}

void IoMRuntimeInstance::callBroadcastEventHandler(const IoMLuaUtils::Variables& variables)
{
    if (m_handlers[BroadcastEvent].isNil())
        return;
    callLuaHandler(m_handlers[BroadcastEvent], instanceText("Module broadcast_event handler"),
                   IoMLuaUtils::createVariablesTable(m_L, variables, 1));
}

LuaBind::LuaRef IoMRuntimeInstance::handler(HandlerSlot slot) const
{
    return m_handlers[slot];
}

void IoMRuntimeInstance::setHandler(HandlerSlot slot, LuaBind::LuaRef handler)
{
    m_handlers[slot] = std::move(handler);
}

// ---- Questions of the manager ----

bool IoMRuntimeInstance::testTrigger(int matchId, const TriggerData& trigger,
                                     IoMLuaUtils::Variables& variables)
{
    const std::shared_ptr<IoMTriggerData>& data = trigger.ioModuleData();
    const auto name =
        data ? m_typeNames.find(IoMTypeKey(instanceTriggerKind, data->typeId)) : m_typeNames.end();
    IoMRuntimeTrigger<IoMInstance>* runtime =
        name == m_typeNames.end() ? nullptr : runtimeByName(m_triggers, name->second);
    if (!runtime) {
        logInstanceText(1, instanceText("Unable to find a trigger matching the type fired."));
        return false;
    }
    return runtime->test(matchId, data->propertyValues, variables);
}

void IoMRuntimeInstance::clearTriggerMatch(std::uint16_t typeId, int matchId)
{
    const auto name = m_typeNames.find(IoMTypeKey(instanceTriggerKind, typeId));
    if (name == m_typeNames.end())
        return;
    if (IoMRuntimeTrigger<IoMInstance>* runtime = runtimeByName(m_triggers, name->second))
        runtime->clearMatch(matchId);
}

bool IoMRuntimeInstance::testCondition(const IoMTriggerData& condition, TriggerEvent& event)
{
    const auto name = m_typeNames.find(IoMTypeKey(instanceConditionKind, condition.typeId));
    IoMRuntimeCondition* runtime =
        name == m_typeNames.end() ? nullptr : runtimeByName(m_conditions, name->second);
    if (!runtime) {
        logInstanceText(1, instanceText("Unable to find a condition."));
        return false;
    }
    return runtime->evaluate(condition.propertyValues, event.variables);
}

void IoMRuntimeInstance::doAction(const IoMTriggerData& action, const TriggerEvent& event)
{
    const auto name = m_typeNames.find(IoMTypeKey(instanceActionKind, action.typeId));
    IoMRuntimeAction* runtime =
        name == m_typeNames.end() ? nullptr : runtimeByName(m_actions, name->second);
    if (!runtime) {
        logInstanceText(1, instanceText("Unable to find action."));
        return;
    }
    runtime->run(action.propertyValues, event.variables);
}

template <class Result, class Ask>
Result IoMRuntimeInstance::askRuntime(std::uint32_t kind, std::uint16_t typeId, Ask ask) const
{
    const auto name = m_typeNames.find(IoMTypeKey(kind, typeId));
    if (name == m_typeNames.end())
        return Result();
    if (kind == instanceTriggerKind)
        if (auto* runtime = runtimeByName(m_triggers, name->second))
            return ask(*runtime);
    if (kind == instanceConditionKind)
        if (auto* runtime = runtimeByName(m_conditions, name->second))
            return ask(*runtime);
    if (kind == instanceActionKind)
        if (auto* runtime = runtimeByName(m_actions, name->second))
            return ask(*runtime);
    return Result();
}

QString IoMRuntimeInstance::getDescription(std::uint32_t kind, std::uint16_t typeId,
                                           std::uint32_t objectId) const
{
    return askRuntime<QString>(kind, typeId, [objectId](auto& runtime) {
        return runtime.callDescriptionHandler(objectId);
    });
}

QStringList IoMRuntimeInstance::getIssues(std::uint32_t kind, std::uint16_t typeId,
                                          std::uint32_t objectId) const
{
    return askRuntime<QStringList>(
        kind, typeId, [objectId](auto& runtime) { return runtime.callIssuesHandler(objectId); });
}

// ---- Script surface ----

LuaBind::LuaRef IoMRuntimeInstance::property(const QString& name) const
{
    const auto found = m_properties.find(name);
    if (found == m_properties.end()) {
        const QByteArray text = ("Missing property: " + name).toUtf8();
        lua_pushlstring(m_L, text.constData(), static_cast<std::size_t>(text.size()));
        lua_error(m_L);
    }
    return found->second->getPropertyValue();
}

IoMRuntimeProperty<IoMInstance>* IoMRuntimeInstance::propertyObject(const QString& name) const
{
    return runtimeByName(m_properties, name);
}

IoMRuntimeTrigger<IoMInstance>* IoMRuntimeInstance::trigger(const QString& name) const
{
    return runtimeByName(m_triggers, name);
}

IoMRuntimeCondition* IoMRuntimeInstance::condition(const QString& name) const
{
    return runtimeByName(m_conditions, name);
}

IoMRuntimeAction* IoMRuntimeInstance::action(const QString& name) const
{
    return runtimeByName(m_actions, name);
}

void IoMRuntimeInstance::broadcast(const LuaBind::LuaRef& table)
{
    IoMLuaUtils::Variables variables = IoMLuaUtils::readVariablesTable(
        m_L, table, instanceText("Broadcast from IO module instance %1").arg(name()));
    ScriptApi::Variant sender;
    sender.setInt(static_cast<std::int32_t>(m_instanceNumber), -1);
    variables.push_back(sender);

    std::unique_ptr<TriggerEvent> event(new TriggerEvent());
    event->type = TRIGGER_IO_MODULE;
    event->setIoModuleEvent(0xFFFE, -1, -1);
    event->time = IoM::time();
    event->variables = std::move(variables);
    TriggerManager::instance().enqueueEvent(event);
}

QString IoMRuntimeInstance::name() const
{
    return ioModuleInstanceDisplayName(m_objects->module.get(), m_objects->instance.get());
}

bool IoMRuntimeInstance::getStatus(const QString& key, QString& value) const
{
    if (!IoMStatusPublisher::hasStatus(m_status, key)) {
        logInstanceText(
            2,
            instanceText("instance:get_status called on %1 with invalid key %2").arg(name(), key));
        return false;
    }
    value = IoMStatusPublisher::statusValue(m_status, key);
    return true;
}

void IoMRuntimeInstance::setStatus(const QString& key, const QString& value)
{
    if (!IoMStatusPublisher::hasStatus(m_status, key)) {
        logInstanceText(
            2,
            instanceText("instance:set_status called on %1 with invalid key %2").arg(name(), key));
        return;
    }
    IoMStatusPublisher::assignStatus(m_status, key, value);
    m_publisher.setStatus(m_instanceNumber, key, value);
}

const IoModule* IoMRuntimeInstance::module() const
{
    return m_objects->module.get();
}
