#include "io_modules/io_m_runtime_module.h"

#include "components/lx_engine/playback/api_versions.h"
#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_api_names.h"
#include "io_modules/io_m_collector_watch.h"
#include "io_modules/io_m_http_context.h"
#include "io_modules/io_m_lua_api.h"
#include "io_modules/io_m_sandbox.h"
#include "io_modules/io_m_script_guard.h"
#include "io_modules/io_m_script_loader.h"
#include "io_modules/io_m_state_record.h"
#include "io_modules/io_modules_api.h"
#include "model/io_module.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_clock.h"
#include "script/lua/script_globals_guard.h"
#include "script/lua/script_sandbox.h"
#include "script/script_api_registration.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/logging.h"

#include <QCoreApplication>
#include <QUuid>

struct IoMRuntimeModule::Handlers
{
    explicit Handlers(lua_State* L)
        : sharedTable(LuaBind::LuaRef::newTable(L)), initialise(L), netUp(L), netDown(L),
          cleanup(L), timeChange(L)
    {
    }

    LuaBind::LuaRef sharedTable;
    LuaBind::LuaRef initialise;
    LuaBind::LuaRef netUp;
    LuaBind::LuaRef netDown;
    LuaBind::LuaRef cleanup;
    LuaBind::LuaRef timeChange;
};

struct IoMRuntimeModule::Context
{
    Archive::ConstObjectPtr<IoModule> module;
    QString packageFolder;
    IoMScriptGuard::Memory memory;
    lua_State* L = nullptr;
    QUuid sandboxId;
    std::unique_ptr<Handlers> handlers;
    IoMStateRecord record;
    IoMCollectorWatch collector;
};

namespace {

IoMRuntimeModule& self(lua_State* L)
{
    return **LuaBind::checkClass<IoMRuntimeModule*>(L, 1);
}

const SoftwareVersion& apiVersionOf(lua_State* L)
{
    static const SoftwareVersion none;
    const IoModule* module = self(L).module();
    return module ? module->package().ioModuleApiVersion : none;
}

template <LuaBind::LuaRef (IoMRuntimeModule::*read)() const> int readRef(lua_State* L)
{
    (self(L).*read)().push();
    return 1;
}

template <void (IoMRuntimeModule::*write)(LuaBind::LuaRef)> int writeRef(lua_State* L)
{
    (self(L).*write)(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

int readTimeChange(lua_State* L)
{
    requireIoModuleApi(L, apiVersionOf(L), "time_change", 2, 1);
    return readRef<&IoMRuntimeModule::timeChangeHandler>(L);
}

int writeTimeChange(lua_State* L)
{
    requireIoModuleApi(L, apiVersionOf(L), "time_change", 2, 1);
    return writeRef<&IoMRuntimeModule::setTimeChangeHandler>(L);
}

template <QString (IoMRuntimeModule::*read)() const> int readGatedText(lua_State* L)
{
    static const char* const names[] = {"name", "version", "api_version"};
    const char* member = read == &IoMRuntimeModule::name      ? names[0]
                         : read == &IoMRuntimeModule::version ? names[1]
                                                              : names[2];
    requireIoModuleApi(L, apiVersionOf(L), member, 2, 2);
    LuaBind::Stack<QString>::push(L, (self(L).*read)());
    return 1;
}

int callProperty(lua_State* L)
{
    IoMRuntimeModule& module = self(L);
    const QString name = QString::fromUtf8(luaL_checkstring(L, 2));
    module.property(name).push();
    return 1;
}

int callPropertyObject(lua_State* L)
{
    IoMRuntimeModule& module = self(L);
    const QString name = QString::fromUtf8(luaL_checkstring(L, 2));
    if (!lua_toboolean(L, 3))
        requireIoModuleApi(L, apiVersionOf(L), "property_object", 2, 5);
    if (IoMRuntimeProperty<IoModule>* object = module.propertyObject(name))
        LuaBind::push<IoMRuntimeProperty<IoModule>*>(L, object);
    else
        lua_pushnil(L);
    return 1;
}

int callTrigger(lua_State* L)
{
    IoMRuntimeModule& module = self(L);
    if (IoMRuntimeTrigger<IoModule>* trigger =
            module.trigger(QString::fromUtf8(luaL_checkstring(L, 2))))
        LuaBind::push<IoMRuntimeTrigger<IoModule>*>(L, trigger);
    else
        lua_pushnil(L);
    return 1;
}

void logText(const QString& text)
{
    gDebugLog(5, 2, "%s", text.toUtf8().constData());
}

} // namespace

void IoMRuntimeModule::registerLuaClass(lua_State* L)
{
    lua_atpanic(L, &LuaBind::throwingPanic);
    const LuaBind::Namespace v2 = LuaBind::Namespace::global(L).beginNamespace("v2");
    LuaBind::Class<IoMRuntimeModule*>(L, "Module", "v2.Module")
        .withClassTable()
        .method("property", &callProperty)
        .getter("shared_table", &readRef<&IoMRuntimeModule::sharedTable>)
        .getter("net_up", &readRef<&IoMRuntimeModule::netUpHandler>)
        .setter("net_up", &writeRef<&IoMRuntimeModule::setNetUpHandler>)
        .getter("net_down", &readRef<&IoMRuntimeModule::netDownHandler>)
        .setter("net_down", &writeRef<&IoMRuntimeModule::setNetDownHandler>)
        .getter("cleanup", &readRef<&IoMRuntimeModule::cleanupHandler>)
        .setter("cleanup", &writeRef<&IoMRuntimeModule::setCleanupHandler>)
        .getter("initialise", &readRef<&IoMRuntimeModule::initialiseHandler>)
        .setter("initialise", &writeRef<&IoMRuntimeModule::setInitialiseHandler>)
        .getter("initialize", &readRef<&IoMRuntimeModule::initialiseHandler>)
        .setter("initialize", &writeRef<&IoMRuntimeModule::setInitialiseHandler>)
        .getter("time_change", &readTimeChange)
        .setter("time_change", &writeTimeChange)
        .getter("name", &readGatedText<&IoMRuntimeModule::name>)
        .getter("version", &readGatedText<&IoMRuntimeModule::version>)
        .getter("api_version", &readGatedText<&IoMRuntimeModule::apiVersion>)
        .method("property_object", &callPropertyObject)
        .method("trigger", &callTrigger)
        .end(v2);
}

IoMRuntimeModule::IoMRuntimeModule(std::uint32_t moduleId, const QString& packageFolder)
    : m_moduleId(moduleId), m_context(std::make_unique<Context>())
{
    Context& context = *m_context;
    context.module = Archive::ConstObjectPtr<IoModule>::find(moduleId);
    context.packageFolder = packageFolder;
    context.L = lua_newstate(&IoMScriptGuard::allocator, &context.memory);
    lua_State* L = context.L;
    lua_atpanic(L, &LuaBind::throwingPanic);
    context.record.moduleId = moduleId;
    context.record.packageFolder = packageFolder;
    if (context.module)
        context.record.apiVersion = context.module->package().ioModuleApiVersion;
    IoMStateRecord::attach(L, &context.record);
    ScriptApi::openSandboxLibraries(L);
    for (std::uint16_t version : LxEngine::scriptApiVersions()) {
        const QByteArray name = controllerApiNamespaceName(version).toUtf8();
        ScriptApi::registerApi(L, version, name.constData());
    }
    IoMLuaApi::registerAll(L);
    // The module's scripts and its instances' share the state: what the libraries and the API
    // give them cannot be replaced by one of them (their sandboxes see the tables read-only).
    ScriptGlobalsGuard::hideMetatables(L);
    context.handlers = std::make_unique<Handlers>(L);

    if (!context.module)
        return;
    const IoModule& module = *context.module;
    const auto& triggers = module.findTemplates(16);
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        const std::uint16_t typeId = module.templateId(16, static_cast<std::uint16_t>(i));
        m_triggers[triggers[i].name] = std::make_unique<IoMRuntimeTrigger<IoModule>>(L, moduleId);
        m_typeNames[IoMTypeKey(16, typeId)] = triggers[i].name;
    }
    for (const auto& entry : module.propertyValues())
        m_properties[entry.first] =
            std::make_unique<IoMRuntimeProperty<IoModule>>(L, moduleId, entry.first);
}

IoMRuntimeModule::~IoMRuntimeModule()
{
    // The cleanup handler and the collections share one time limit.
    auto teardown = std::make_unique<IoMScriptGuard>(m_context->L);
    callCleanupHandler();
    // The module's Responses refer to its Lua state: they go before it closes.
    if (IoMHttpContext* http = IoM::httpContext())
        http->dropRepliesOf(m_context->L);
    m_triggers.clear();
    m_properties.clear();
    m_typeNames.clear();
    Context& context = *m_context;
    context.handlers.reset();
    if (!context.sandboxId.isNull())
        IoMSandbox::destroy(context.L, context.sandboxId);
    // Finalizers run under the time limit and the first error is logged: nothing leaves here.
    QString error;
    for (int pass = 0; pass < 2; ++pass) {
        QString failure;
        if (!IoMScriptGuard::collect(context.L, LUA_GCCOLLECT, failure) && error.isEmpty())
            error = failure;
    }
    const std::int64_t deadline = teardown->deadline();
    teardown.reset();
    if (IoMScriptGuard::close(context.L, context.memory, deadline) && error.isEmpty())
        error = QString::fromUtf8(IoMScriptGuard::timeLimitText());
    if (!error.isEmpty())
        IoMHandlerCall::logHandlerError(IoMHandlerCall::collectionErrorText(ownerText(), error));
    context.module = Archive::ConstObjectPtr<IoModule>();
}

void IoMRuntimeModule::loadScript(const QByteArray& script, bool scrambled)
{
    Context& context = *m_context;
    lua_State* L = context.L;
    if (!context.module)
        return;
    const IoMPackage& package = context.module->package();
    context.sandboxId =
        IoMSandbox::create(L, package.ioModuleApiVersion, package.controllerApiVersion);
    context.handlers->sharedTable = LuaBind::LuaRef::newTable(L);

    IoMSandbox::push(L, context.sandboxId);
    LuaBind::push<IoMRuntimeModule*>(L, this);
    lua_setfield(L, -2, "module");
    IoMSandbox::pushRequire(L, context.packageFolder, context.sandboxId);
    lua_setfield(L, -2, "require");
    IoMSandbox::pushPackage(L, package, context.sandboxId);
    lua_setfield(L, -2, "package");
    lua_pop(L, 1);

    QString error;
    const QString chunkName =
        QCoreApplication::translate("QObject", "%1 module script").arg(package.name);
    if (!IoMSandbox::runScript(L, context.sandboxId, script, scrambled, chunkName, error) &&
        !error.isEmpty())
        logText(QCoreApplication::translate(
                    "QObject", "Error while running module Lua script for IO module %1 [%2]")
                    .arg(package.name, error));
}

void IoMRuntimeModule::callInitialiseHandler()
{
    callLuaHandler(m_context->handlers->initialise,
                   QCoreApplication::translate("QObject", "Module initialise handler"));
}

void IoMRuntimeModule::callCleanupHandler()
{
    callLuaHandler(m_context->handlers->cleanup,
                   QCoreApplication::translate("QObject", "Module cleanup handler"));
}

void IoMRuntimeModule::callTimeChangeHandler()
{
    callLuaHandler(m_context->handlers->timeChange,
                   QCoreApplication::translate("QObject", "Module time_change handler"));
}

void IoMRuntimeModule::callNetUpHandler(bool flag)
{
    if (flag)
        callLuaHandler(m_context->handlers->netUp,
                       QCoreApplication::translate("QObject", "Module net_up handler"), flag);
}

void IoMRuntimeModule::callNetDownHandler(bool flag)
{
    if (flag)
        callLuaHandler(m_context->handlers->netDown,
                       QCoreApplication::translate("QObject", "Module net_down handler"), flag);
}

QString IoMRuntimeModule::getDescription(const IoMTypeKey& key, std::uint32_t objectId,
                                         bool& found) const
{
    found = false;
    const auto name = m_typeNames.find(key);
    if (key.kind != 16 || name == m_typeNames.end())
        return QString();
    const auto trigger = m_triggers.find(name->second);
    if (trigger == m_triggers.end())
        return QString();
    found = true;
    return trigger->second->callDescriptionHandler(objectId);
}

void IoMRuntimeModule::collectGarbageStep()
{
    m_context->collector.step(m_context->L, [this](lua_State* L) {
        QString error;
        bool quiet = false;
        if (!IoMScriptGuard::collect(L, LUA_GCSTEP, error, &quiet,
                                     IoMScriptGuard::collectorStepLimitMs))
            IoMHandlerCall::logHandlerError(
                IoMHandlerCall::collectionErrorText(ownerText(), error));
        return quiet;
    });
}

lua_State* IoMRuntimeModule::luaState() const
{
    return m_context->L;
}

LuaBind::LuaRef IoMRuntimeModule::property(const QString& name) const
{
    lua_State* L = m_context->L;
    const auto found = m_properties.find(name);
    if (found == m_properties.end()) {
        const QByteArray text = ("Missing property: " + name).toUtf8();
        lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
        lua_error(L);
    }
    return found->second->getPropertyValue();
}

LuaBind::LuaRef IoMRuntimeModule::sharedTable() const
{
    return m_context->handlers->sharedTable;
}

LuaBind::LuaRef IoMRuntimeModule::initialiseHandler() const
{
    return m_context->handlers->initialise;
}

void IoMRuntimeModule::setInitialiseHandler(LuaBind::LuaRef handler)
{
    m_context->handlers->initialise = std::move(handler);
}

LuaBind::LuaRef IoMRuntimeModule::netUpHandler() const
{
    return m_context->handlers->netUp;
}

void IoMRuntimeModule::setNetUpHandler(LuaBind::LuaRef handler)
{
    m_context->handlers->netUp = std::move(handler);
}

LuaBind::LuaRef IoMRuntimeModule::netDownHandler() const
{
    return m_context->handlers->netDown;
}

void IoMRuntimeModule::setNetDownHandler(LuaBind::LuaRef handler)
{
    m_context->handlers->netDown = std::move(handler);
}

LuaBind::LuaRef IoMRuntimeModule::cleanupHandler() const
{
    return m_context->handlers->cleanup;
}

void IoMRuntimeModule::setCleanupHandler(LuaBind::LuaRef handler)
{
    m_context->handlers->cleanup = std::move(handler);
}

LuaBind::LuaRef IoMRuntimeModule::timeChangeHandler() const
{
    return m_context->handlers->timeChange;
}

void IoMRuntimeModule::setTimeChangeHandler(LuaBind::LuaRef handler)
{
    m_context->handlers->timeChange = std::move(handler);
}

QString IoMRuntimeModule::ownerText() const
{
    return QCoreApplication::translate("QObject", "IO module %1").arg(name());
}

QString IoMRuntimeModule::name() const
{
    return module() ? module()->package().name : QString();
}

QString IoMRuntimeModule::version() const
{
    return module() ? SoftwareVersion::toString(module()->package().version) : QString();
}

QString IoMRuntimeModule::apiVersion() const
{
    return module() ? SoftwareVersion::toString(module()->package().ioModuleApiVersion) : QString();
}

IoMRuntimeProperty<IoModule>* IoMRuntimeModule::propertyObject(const QString& name) const
{
    const auto found = m_properties.find(name);
    return found == m_properties.end() ? nullptr : found->second.get();
}

IoMRuntimeTrigger<IoModule>* IoMRuntimeModule::trigger(const QString& name) const
{
    const auto found = m_triggers.find(name);
    return found == m_triggers.end() ? nullptr : found->second.get();
}

const IoModule* IoMRuntimeModule::module() const
{
    return m_context->module.get();
}
