#include "io_modules/io_m_runtime_manager.h"

#include "io_modules/io_m_action_event.h"
#include "io_modules/io_m_api_names.h"
#include "io_modules/io_m_broadcast_event.h"
#include "io_modules/io_m_clear_match_data_event.h"
#include "io_modules/io_m_description_event.h"
#include "io_modules/io_m_event.h"
#include "io_modules/io_m_heartbeat_event.h"
#include "io_modules/io_m_issue_tracker_event.h"
#include "io_modules/io_m_match_event.h"
#include "io_modules/io_m_refresh_event.h"
#include "io_modules/io_m_runtime_instance.h"
#include "io_modules/io_m_script_loader.h"
#include "io_modules/io_m_test_condition_event.h"
#include "model/io_m_instance.h"
#include "model/io_m_trigger_data.h"
#include "model/io_module.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_condition.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "io/trigger_event.h"

#include "zelkor_core/clocks.h"
#include "zelkor_core/logging.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>
#include <set>

namespace {

void logRequestFailure(const QString& what)
{
    const QString text =
        QCoreApplication::translate("QObject", "IO module request failed: %1").arg(what);
    gDebugLog(5, 1, "%s", text.toUtf8().constData());
}

// Runs `work` and answers its result; a failure is logged and answers `fallback`.
template <class T, class Work> T attempt(T fallback, Work work)
{
    try {
        return work();
    } catch (const std::exception& error) {
        logRequestFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        logRequestFailure(QStringLiteral("unknown error"));
    }
    return fallback;
}

// Hands the result of `work` (or `fallback` after a failure) to the promise, so the waiting
// caller goes on.
template <class T, class Work> void answer(IoMRequestPromise<T>& promise, T fallback, Work work)
{
    promise.setValue(attempt(std::move(fallback), work));
}

template <class Work> void answer(IoMRequestPromise<void>& promise, Work work)
{
    try {
        work();
    } catch (const std::exception& error) {
        logRequestFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        logRequestFailure(QStringLiteral("unknown error"));
    }
    promise.setValue();
}

struct Classified
{
    std::set<std::uint32_t> removed;
    std::set<std::uint32_t> changed;
    std::set<std::uint32_t> added;
};

Classified classify(const Archive::ArrayObjectChanges& changes)
{
    Classified result;
    for (const Archive::ArrayObjectChange& change : changes) {
        const bool before = change.oldVersion.holdsObject();
        const bool after = change.newVersion.holdsObject();
        if (before && !after)
            result.removed.insert(change.objectId);
        else if (before && after)
            result.changed.insert(change.objectId);
        else if (after)
            result.added.insert(change.objectId);
    }
    return result;
}

// The IO-module data of the trigger, condition or action the key names; null for another
// array, a missing object or one without IO-module data.
std::shared_ptr<IoMTriggerData> triggerDataOf(const IoMObjectKey& key)
{
    const Archive::ObjectKey objectKey{static_cast<int>(key.databaseId), key.arrayId, key.objectId};
    const Archive::ConstObjectPtr<Archive::ObjectBase> object = Archive::findObjectByKey(objectKey);
    if (!object)
        return nullptr;
    switch (key.arrayId) {
    case 16:
        if (const auto* trigger = dynamic_cast<const Trigger*>(object.get()))
            return trigger->data().ioModuleData();
        break;
    case 17:
        if (const auto* condition = dynamic_cast<const TriggerCondition*>(object.get()))
            return condition->data().ioModuleData();
        break;
    case 18:
        if (const auto* action = dynamic_cast<const TriggerAction*>(object.get()))
            return action->data().ioModuleData();
        break;
    default:
        break;
    }
    return nullptr;
}

} // namespace

IoMRuntimeManager::IoMRuntimeManager() = default;

IoMRuntimeManager::~IoMRuntimeManager()
{
    if (m_closing.load()) {
        // What is still queued is dropped through event(), so the line below counts it.
        QCoreApplication::sendPostedEvents(this, 0);
        if (m_dropped > 0) {
            const QString text = QCoreApplication::translate(
                                     "QObject", "IO module runtime stopped: %1 queued requests "
                                                "dropped")
                                     .arg(m_dropped);
            gDebugLog(5, 2, "%s", text.toUtf8().constData());
        }
    }
    if (m_context && m_context->state == IoMRuntimeContext::Running)
        stopRuntimes();
    m_contextView = nullptr;
    m_context.reset();
}

void IoMRuntimeManager::initialise(const QString& modulesFolder, const QString& sslCertificatePath,
                                   const QString& sslKeyPath)
{
    m_contextView = nullptr;
    m_context.reset();
    m_context = std::make_unique<IoMRuntimeContext>();
    m_contextView = m_context.get();
    setModulesFolder(modulesFolder);
    m_context->sslCertificatePath = sslCertificatePath;
    m_context->sslKeyPath = sslKeyPath;
    m_context->http = std::make_unique<IoMHttpContext>();
    Archive::ObjectIterator<IoModule> modules;
    while (modules.next())
        createModuleRuntime(modules.id());
    Archive::ObjectIterator<IoMInstance> instances;
    while (instances.next())
        createInstanceRuntime(instances.id());
    m_context->state = IoMRuntimeContext::Loaded;
    m_context->engineTime = 0;
}

void IoMRuntimeManager::recordChange(const Archive::ArrayChangeSignal& signal)
{
    if (!signal.changes)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (signal.arrayId == getArrayIdForType<IoModule>())
        Archive::mergeArrayChanges(m_pendingModuleChanges, *signal.changes);
    else if (signal.arrayId == 41)
        Archive::mergeArrayChanges(m_pendingInstanceChanges, *signal.changes);
}

void IoMRuntimeManager::setModulesFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_modulesFolder = folder;
}

QString IoMRuntimeManager::modulesFolder() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_modulesFolder;
}

void IoMRuntimeManager::beginClosing()
{
    m_closing.store(true);
}

bool IoMRuntimeManager::isRequest(QEvent::Type type)
{
    return type == IoMEvent::type() || type == IoMRefreshEvent::type() ||
           type == IoMMatchEvent::type() || type == IoMClearMatchDataEvent::type() ||
           type == IoMTestConditionEvent::type() || type == IoMActionEvent::type() ||
           type == IoMBroadcastEvent::type() || type == IoMDescriptionEvent::type() ||
           type == IoMHeartbeatEvent::type() || type == IoMIssueTrackerEvent::type();
}

bool IoMRuntimeManager::event(QEvent* event)
{
    if (!isRequest(event->type()))
        return QObject::event(event);
    if (m_closing.load())
        drop(event);
    else
        handle(event);
    return true;
}

void IoMRuntimeManager::drop(QEvent* event)
{
    if (event->type() == IoMHeartbeatEvent::type()) {
        static_cast<IoMHeartbeatEvent*>(event)->promise.setValue();
        return;
    }
    ++m_dropped;
}

void IoMRuntimeManager::handle(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == IoMRefreshEvent::type()) {
        auto* refreshEvent = static_cast<IoMRefreshEvent*>(event);
        answer(refreshEvent->promise, [&] { refresh(refreshEvent->engineTime); });
        return;
    }
    if (type == IoMMatchEvent::type()) {
        auto* request = static_cast<IoMMatchEvent*>(event);
        IoMRequestAnswer reply;
        reply.value = attempt(false, [&] {
            return matchTrigger(request->instanceId, request->matchId, request->trigger,
                                request->variables);
        });
        reply.variables = std::move(request->variables);
        request->promise.setValue(std::move(reply));
        return;
    }
    if (type == IoMTestConditionEvent::type()) {
        auto* request = static_cast<IoMTestConditionEvent*>(event);
        // The conditions that hold add their captured variables to the event, for the later
        // conditions and actions of the trigger manager's own event.
        IoMRequestAnswer reply;
        reply.value = attempt(false, [&] {
            return testCondition(request->condition, request->triggerEvent, request->invert);
        });
        reply.variables = std::move(request->triggerEvent.variables);
        request->promise.setValue(std::move(reply));
        return;
    }
    if (type == IoMHeartbeatEvent::type()) {
        static_cast<IoMHeartbeatEvent*>(event)->promise.setValue();
        return;
    }
    if (type == IoMDescriptionEvent::type()) {
        auto* request = static_cast<IoMDescriptionEvent*>(event);
        answer(request->promise, QString(), [&] { return describe(request->key); });
        return;
    }
    if (type == IoMIssueTrackerEvent::type()) {
        auto* request = static_cast<IoMIssueTrackerEvent*>(event);
        answer(request->promise, QStringList(), [&] { return listIssues(request->key); });
        return;
    }
    try {
        if (type == IoMEvent::type()) {
            const auto* request = static_cast<IoMEvent*>(event);
            switch (request->kind) {
            case IoMEvent::Start:
                startRuntimes();
                break;
            case IoMEvent::Stop:
                stopRuntimes();
                break;
            case IoMEvent::NetUp:
                netUp(request->flag);
                break;
            case IoMEvent::NetDown:
                netDown(request->flag);
                break;
            case IoMEvent::TimeChange:
                timeChange();
                break;
            case IoMEvent::ApplyChanges:
                applyPendingChanges();
                break;
            default:
                break;
            }
        } else if (type == IoMBroadcastEvent::type()) {
            broadcast(static_cast<IoMBroadcastEvent*>(event)->variables);
        } else if (type == IoMClearMatchDataEvent::type()) {
            const auto* request = static_cast<IoMClearMatchDataEvent*>(event);
            clearMatchData(request->instanceId, request->typeId, request->matchId);
        } else if (type == IoMActionEvent::type()) {
            const auto* request = static_cast<IoMActionEvent*>(event);
            if (request->action)
                performAction(*request->action, request->triggerEvent);
        }
    } catch (const std::exception& error) {
        logRequestFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        logRequestFailure(QStringLiteral("unknown error"));
    }
}

void IoMRuntimeManager::startRuntimes()
{
    if (!isLoadedOrStopped())
        return;
    m_context->state = IoMRuntimeContext::Starting;
    for (auto& entry : m_context->moduleRuntimes)
        entry.second->callInitialiseHandler();
    for (auto& entry : m_context->instanceRuntimes)
        entry.second->callInitialiseHandler();
    m_context->state = IoMRuntimeContext::Running;
}

void IoMRuntimeManager::stopRuntimes()
{
    if (!isRunning())
        return;
    for (auto& entry : m_context->instanceRuntimes)
        entry.second->callCleanupHandler();
    for (auto& entry : m_context->moduleRuntimes)
        entry.second->callCleanupHandler();
    m_context->state = IoMRuntimeContext::Stopped;
}

void IoMRuntimeManager::netUp(bool flag)
{
    if (!m_context || !flag)
        return;
    for (auto& entry : m_context->moduleRuntimes)
        entry.second->callNetUpHandler(flag);
    for (auto& entry : m_context->instanceRuntimes)
        entry.second->callNetUpHandler(flag);
}

void IoMRuntimeManager::netDown(bool flag)
{
    if (!m_context || !flag)
        return;
    for (auto& entry : m_context->instanceRuntimes)
        entry.second->callNetDownHandler(flag);
    for (auto& entry : m_context->moduleRuntimes)
        entry.second->callNetDownHandler(flag);
}

void IoMRuntimeManager::timeChange()
{
    if (!m_context)
        return;
    for (auto& entry : m_context->moduleRuntimes)
        entry.second->callTimeChangeHandler();
    for (auto& entry : m_context->instanceRuntimes)
        entry.second->callTimeChangeHandler();
}

void IoMRuntimeManager::refresh(std::int64_t engineTime)
{
    if (!m_context)
        return;
    m_context->engineTime = engineTime;
    m_context->statusPublisher.refresh();
    m_context->gpioManager->refresh();
    m_context->serialManager->refresh();
    m_context->alarms->refresh();
    m_context->stopwatches->refresh(engineTime);
    // Timer handlers start while the refresh is within its share of the tick; the rest ring at
    // the next refresh, first in turn.
    const std::int64_t start = microsecondsCounter();
    m_context->timers->refresh(
        engineTime, [start] { return microsecondsCounter() - start < refreshBudgetMicroseconds; });
    for (auto& entry : m_context->moduleRuntimes)
        entry.second->collectGarbageStep();
}

void IoMRuntimeManager::applyPendingChanges()
{
    if (!m_context)
        return;
    m_context->networkPolicy.clear();
    // Taken out under the lock and applied unlocked: a committing thread never waits on
    // scripts, and changes recorded meanwhile wait for the next apply.
    Archive::ArrayObjectChanges moduleChanges;
    Archive::ArrayObjectChanges instanceChanges;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        moduleChanges.swap(m_pendingModuleChanges);
        instanceChanges.swap(m_pendingInstanceChanges);
    }
    const Classified modules = classify(moduleChanges);
    Classified instances = classify(instanceChanges);
    // A changed module rebuilds every instance of it, with the module's new configuration.
    if (!modules.changed.empty()) {
        Archive::ObjectIterator<IoMInstance> all;
        while (all.next())
            if (modules.changed.count(all.get()->moduleId()) && !instances.added.count(all.id()))
                instances.changed.insert(all.id());
    }
    const auto rebuild = [](const Classified& changes, std::set<std::uint32_t>& destroy,
                            std::set<std::uint32_t>& create) {
        destroy = changes.removed;
        destroy.insert(changes.changed.begin(), changes.changed.end());
        create = changes.added;
        for (std::uint32_t id : changes.changed)
            if (!changes.removed.count(id))
                create.insert(id);
    };
    std::set<std::uint32_t> destroyInstances, createInstances, destroyModules, createModules;
    rebuild(instances, destroyInstances, createInstances);
    rebuild(modules, destroyModules, createModules);
    const bool running = isRunning();
    for (std::uint32_t id : destroyInstances) {
        const auto found = m_context->instanceRuntimes.find(id);
        if (running && found != m_context->instanceRuntimes.end())
            found->second->callNetDownHandler(true);
        destroyInstanceRuntime(id);
    }
    for (std::uint32_t id : destroyModules) {
        const auto found = m_context->moduleRuntimes.find(id);
        if (running && found != m_context->moduleRuntimes.end())
            found->second->callNetDownHandler(true);
        destroyModuleRuntime(id);
    }
    for (std::uint32_t id : createModules) {
        createModuleRuntime(id);
        const auto found = m_context->moduleRuntimes.find(id);
        if (running && found != m_context->moduleRuntimes.end()) {
            found->second->callInitialiseHandler();
            found->second->callNetUpHandler(true);
        }
    }
    for (std::uint32_t id : createInstances) {
        createInstanceRuntime(id);
        const auto found = m_context->instanceRuntimes.find(id);
        if (running && found != m_context->instanceRuntimes.end()) {
            found->second->callInitialiseHandler();
            found->second->callNetUpHandler(true);
        }
    }
}

QString IoMRuntimeManager::describe(const IoMObjectKey& key) const
{
    if (!isActive())
        return QString();
    const std::shared_ptr<IoMTriggerData> data = triggerDataOf(key);
    if (!data)
        return QString();
    const IoMTypeKey typeKey(key.arrayId, data->typeId);
    const auto instance = m_context->instanceRuntimes.find(data->instanceId);
    if (instance != m_context->instanceRuntimes.end())
        return instance->second->getDescription(key.arrayId, data->typeId, key.objectId);
    for (const auto& entry : m_context->moduleRuntimes) {
        bool found = false;
        const QString text = entry.second->getDescription(typeKey, key.objectId, found);
        if (found)
            return text;
    }
    return QString();
}

QStringList IoMRuntimeManager::listIssues(const IoMObjectKey& key) const
{
    // Issues come from instance runtimes only.
    if (!isActive())
        return QStringList();
    const std::shared_ptr<IoMTriggerData> data = triggerDataOf(key);
    if (!data)
        return QStringList();
    const auto instance = m_context->instanceRuntimes.find(data->instanceId);
    if (instance == m_context->instanceRuntimes.end())
        return QStringList();
    return instance->second->getIssues(key.arrayId, data->typeId, key.objectId);
}

void IoMRuntimeManager::createModuleRuntime(std::uint32_t moduleId)
{
    if (!m_context || m_context->moduleRuntimes.count(moduleId))
        return;
    const auto module = Archive::ConstObjectPtr<IoModule>::find(moduleId);
    if (!module)
        return;
    const QString packageFolder =
        modulesFolder() + QLatin1Char('/') + module->package().uuid.toString();
    auto runtime = std::make_unique<IoMRuntimeModule>(moduleId, packageFolder);
    if (!module->package().moduleMain.isEmpty()) {
        QByteArray script;
        bool scrambled = false;
        if (!checkMainScript(*module, ScriptKind::Module, runtime->luaState(), script, scrambled))
            return;
        runtime->loadScript(script, scrambled);
    }
    m_context->moduleRuntimes[moduleId] = std::move(runtime);
}

void IoMRuntimeManager::destroyModuleRuntime(std::uint32_t moduleId)
{
    if (!m_context)
        return;
    const auto found = m_context->moduleRuntimes.find(moduleId);
    if (found == m_context->moduleRuntimes.end())
        return;
    // Instance runtimes live in the module's Lua state: none may outlive it, also when the
    // module went while its instances stayed.
    lua_State* L = found->second->luaState();
    auto& instances = m_context->instanceRuntimes;
    for (auto instance = instances.begin(); instance != instances.end();) {
        if (instance->second->luaState() != L) {
            ++instance;
            continue;
        }
        if (isRunning())
            instance->second->callNetDownHandler(true);
        instance = instances.erase(instance);
    }
    m_context->moduleRuntimes.erase(found);
}

void IoMRuntimeManager::createInstanceRuntime(std::uint32_t instanceId)
{
    if (!m_context || m_context->instanceRuntimes.count(instanceId))
        return;
    const auto instance = Archive::ConstObjectPtr<IoMInstance>::find(instanceId);
    if (!instance)
        return;
    const auto module = Archive::ConstObjectPtr<IoModule>::find(instance->moduleId());
    const auto moduleRuntime = m_context->moduleRuntimes.find(instance->moduleId());
    if (!module || moduleRuntime == m_context->moduleRuntimes.end())
        return;
    IoMRuntimeModule& owner = *moduleRuntime->second;
    QByteArray script;
    bool scrambled = false;
    if (!checkMainScript(*module, ScriptKind::Instance, owner.luaState(), script, scrambled))
        return;
    const QString packageFolder =
        modulesFolder() + QLatin1Char('/') + module->package().uuid.toString();
    auto runtime = std::make_unique<IoMRuntimeInstance>(owner.luaState(), instanceId, packageFolder,
                                                        m_context->statusPublisher);
    runtime->loadScript(script, scrambled, owner);
    m_context->instanceRuntimes[instanceId] = std::move(runtime);
}

void IoMRuntimeManager::destroyInstanceRuntime(std::uint32_t instanceId)
{
    if (m_context)
        m_context->instanceRuntimes.erase(instanceId);
}

bool IoMRuntimeManager::matchTrigger(std::int32_t instanceId, std::int32_t matchId,
                                     const TriggerData& trigger,
                                     std::vector<ScriptApi::Variant>& variables)
{
    if (!m_context)
        return false;
    const auto found = m_context->instanceRuntimes.find(static_cast<std::uint32_t>(instanceId));
    return found != m_context->instanceRuntimes.end() &&
           found->second->testTrigger(matchId, trigger, variables);
}

void IoMRuntimeManager::clearMatchData(std::uint32_t instanceId, std::uint16_t typeId,
                                       std::int32_t matchId)
{
    if (!m_context)
        return;
    const auto found = m_context->instanceRuntimes.find(instanceId);
    if (found != m_context->instanceRuntimes.end())
        found->second->clearTriggerMatch(typeId, matchId);
}

bool IoMRuntimeManager::testCondition(const IoMTriggerData& condition, TriggerEvent& event,
                                      bool invert)
{
    if (!m_context || condition.instanceId == IoMTriggerData::anyInstance)
        return false;
    const auto found = m_context->instanceRuntimes.find(condition.instanceId);
    if (found == m_context->instanceRuntimes.end())
        return false;
    return found->second->testCondition(condition, event) != invert;
}

void IoMRuntimeManager::performAction(const IoMTriggerData& action, const TriggerEvent& event)
{
    if (!m_context || action.instanceId == IoMTriggerData::anyInstance)
        return;
    const auto found = m_context->instanceRuntimes.find(action.instanceId);
    if (found != m_context->instanceRuntimes.end())
        found->second->doAction(action, event);
}

void IoMRuntimeManager::broadcast(const std::vector<ScriptApi::Variant>& variables)
{
    if (variables.empty()) {
        gDebugLog(5, 5, "%s",
                  QCoreApplication::translate("QObject", "Empty broadcast event received")
                      .toUtf8()
                      .constData());
        return;
    }
    std::int32_t target = 0;
    if (!m_context || !variables.back().toInt(target))
        return;
    const auto found = m_context->instanceRuntimes.find(static_cast<std::uint32_t>(target));
    if (found != m_context->instanceRuntimes.end())
        found->second->callBroadcastEventHandler(variables);
}

bool IoMRuntimeManager::checkMainScript(const IoModule& module, ScriptKind kind, lua_State* L,
                                        QByteArray& script, bool& scrambled) const
{
    const IoMPackage& package = module.package();
    const QString name = kind == ScriptKind::Instance ? package.instanceMain : package.moduleMain;
    QString path =
        modulesFolder() + QLatin1Char('/') + package.uuid.toString() + QLatin1Char('/') + name;
    scrambled = false;
    if (!QFileInfo::exists(path)) {
        path = scrambledName(path);
        scrambled = true;
    }
    QString error;
    // The name comes from the package: what it names, links resolved, may not lie outside the
    // package folder (the folder itself is left to the loader, which refuses it).
    const QString folder =
        QFileInfo(modulesFolder() + QLatin1Char('/') + package.uuid.toString()).canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() &&
        (folder.isEmpty() ||
         (canonical != folder && !canonical.startsWith(folder + QLatin1Char('/')))))
        error = QCoreApplication::translate(
                    "QObject", "File path %1 specified in %2 is outside the IO module directory")
                    .arg(name, QStringLiteral("package.json"));
    else if (loadScriptFile(path, scrambled, L, script, error, QFileInfo(path).fileName()))
        return true;
    QString text;
    if (kind == ScriptKind::Module)
        text = QCoreApplication::translate(
            "QObject", "Compilation of module main script for IO module %1 failed [%2].");
    else if (ioModuleApiAtLeast(package.ioModuleApiVersion, 2, 0, 0))
        text = QCoreApplication::translate(
            "QObject", "Compilation of instance main script for IO module %1 failed [%2].");
    else
        text = QCoreApplication::translate(
            "QObject", "Compilation of main script for IO module %1 failed [%2].");
    text = text.arg(package.name, error);
    gDebugLog(5, 2, "%s", text.toUtf8().constData());
    return false;
}

bool IoMRuntimeManager::isLoadedOrStopped() const
{
    const IoMRuntimeContext* runtime = context();
    return runtime && (runtime->state == IoMRuntimeContext::Loaded ||
                       runtime->state == IoMRuntimeContext::Stopped);
}

bool IoMRuntimeManager::isRunning() const
{
    const IoMRuntimeContext* runtime = context();
    return runtime && runtime->state == IoMRuntimeContext::Running;
}

bool IoMRuntimeManager::isActive() const
{
    const IoMRuntimeContext* runtime = context();
    if (!runtime)
        return false;
    const std::uint32_t state = runtime->state;
    return state >= IoMRuntimeContext::Loaded && state <= IoMRuntimeContext::Running;
}
