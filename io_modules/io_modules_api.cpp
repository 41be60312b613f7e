#include "io_modules/io_modules_api.h"

#include "io_modules/io_m_action_event.h"
#include "io_modules/io_m_broadcast_event.h"
#include "io_modules/io_m_clear_match_data_event.h"
#include "io_modules/io_m_description_event.h"
#include "io_modules/io_m_event.h"
#include "io_modules/io_m_heartbeat_event.h"
#include "io_modules/io_m_issue_tracker_event.h"
#include "io_modules/io_m_match_event.h"
#include "io_modules/io_m_refresh_event.h"
#include "io_modules/io_m_runtime_manager.h"
#include "io_modules/io_m_script_guard.h"
#include "io_modules/io_m_test_condition_event.h"
#include "model/io_m_trigger_data.h"
#include "script/lua/script_watchdog.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/clocks.h"
#include "zelkor_core/debug_print.h"
#include "zelkor_core/logging.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <chrono>
#include <future>
#include <mutex>

// The facade's preconditions name this source in their report.
#define IOM_ASSERT(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            reportAssertionFailure("Assert: '" #condition "' is FALSE", __LINE__,                  \
                                   "io_modules/io_modules_api");                                   \
    } while (false)

namespace {

QPointer<IoMRuntimeManager> _pRuntimeManager;

// Made on first use, after the application object; waited for at exit.
QThread& runtimeThread()
{
    static struct Holder
    {
        Holder() { thread.setObjectName(QStringLiteral("IO modules")); }
        ~Holder()
        {
            thread.quit();
            thread.wait();
        }
        QThread thread;
    } holder;
    return holder.thread;
}

// The manager that requests go to, under its lock: cleared before the manager is deleted, so a
// request is either queued while the manager lives (and answered, or dropped with its fallback
// when the manager goes) or deleted at once, answering its fallback.
std::mutex postMutex;
IoMRuntimeManager* postTarget = nullptr;

void setPostTarget(IoMRuntimeManager* manager)
{
    std::lock_guard<std::mutex> lock(postMutex);
    postTarget = manager;
}

void post(QEvent* event)
{
    std::lock_guard<std::mutex> lock(postMutex);
    if (postTarget)
        QCoreApplication::postEvent(postTarget, event, Qt::HighEventPriority);
    else
        delete event;
}

// The answer of a request whose promise always answers; a broken one (which the events'
// fallbacks leave no room for) still gives `fallback` rather than an exception.
template <class T> T answerOf(std::future<T>& future, T fallback)
{
    try {
        return future.get();
    } catch (const std::future_error&) {
        return fallback;
    }
}

void answerOf(std::future<void>& future)
{
    try {
        future.get();
    } catch (const std::future_error&) {
    }
}

// How long the main thread waits for a description or an issue list: the handler behind it
// takes microseconds; a runtime busy with a handler that runs into its limit is not waited for.
constexpr auto textWait = std::chrono::milliseconds(500);

// The description or issue request of this thread that ran out of its wait: until the runtime
// has answered it, further ones give their fallback at once.
thread_local std::future<QString> unansweredDescription;
thread_local std::future<QStringList> unansweredIssues;

template <class T> bool stillUnanswered(std::future<T>& pending)
{
    if (!pending.valid())
        return false;
    if (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return true;
    pending = std::future<T>();
    return false;
}

// Posts `request` and waits for its text within the bound; past it the empty fallback, logged
// with `timedOut` (%1: the bound in milliseconds) once until the runtime has answered.
template <class T>
T waitForText(QEvent* request, std::future<T> future, std::future<T>& unanswered,
              const char* timedOut)
{
    // Either kind of request waits behind the same busy runtime.
    if (stillUnanswered(unansweredDescription) || stillUnanswered(unansweredIssues)) {
        delete request;
        return T();
    }
    post(request);
    if (future.wait_for(textWait) != std::future_status::ready) {
        unanswered = std::move(future);
        const QString line =
            QCoreApplication::translate("QObject", timedOut).arg(int(textWait.count()));
        gDebugLog(5, 2, "%s", line.toUtf8().constData());
        return T();
    }
    return answerOf(future, T());
}

// The refresh of this (the playback) thread that had not answered within its wait.
thread_local std::future<void> pendingRefresh;
// How long a tick waits for the runtime's refresh: the refresh itself takes microseconds, its
// timer handlers at most a share of the tick; what has not answered by then is waited for at
// the next tick instead of a new refresh.
constexpr auto refreshWait = std::chrono::milliseconds(40);

// Whether the pending refresh has answered (a runtime that went away answers too).
bool refreshAnswered()
{
    if (!pendingRefresh.valid())
        return true;
    if (pendingRefresh.wait_for(refreshWait) != std::future_status::ready)
        return false;
    try {
        pendingRefresh.get();
    } catch (const std::future_error&) {
    }
    return true;
}

// The end of the waits of this thread's trigger tick (microseconds); 0 outside a tick.
thread_local std::int64_t tickWaitDeadline = 0;
// A request of the tick failed for want of time, and said so.
thread_local bool tickOverLogged = false;
// A match or condition request of this thread that ran out of its wait: until the runtime has
// answered it, the runtime is busy, and further requests fail at once.
thread_local std::future<IoMRequestAnswer> unansweredRequest;

bool runtimeBusy()
{
    return stillUnanswered(unansweredRequest);
}

void logUnanswered(const char* text)
{
    const QString line =
        QCoreApplication::translate("QObject", text).arg(IoMScriptGuard::timeLimitMs);
    gDebugLog(5, 1, "%s", line.toUtf8().constData());
}

// Posts `request` and waits for its answer within the limit; the answer's truth value, and its
// variables into `variables`. A request not answered in time fails, logged with `timedOut`
// (%1: the limit in milliseconds), and so do the requests after it, without a line, until
// the runtime has answered it; in a tick whose time is up they fail at once, with one line.
bool waitForAnswer(QEvent* request, std::future<IoMRequestAnswer> future,
                   std::vector<ScriptApi::Variant>& variables, const char* timedOut)
{
    if (runtimeBusy()) {
        delete request;
        return false;
    }
    const std::int64_t now = microsecondsCounter();
    const std::int64_t deadline = tickWaitDeadline != 0
                                      ? tickWaitDeadline
                                      : now + std::int64_t(IoMScriptGuard::timeLimitMs) * 1000;
    if (deadline <= now) {
        delete request;
        if (!tickOverLogged)
            logUnanswered(timedOut);
        tickOverLogged = true;
        return false;
    }
    post(request);
    if (future.wait_for(std::chrono::microseconds(deadline - now)) != std::future_status::ready) {
        unansweredRequest = std::move(future);
        logUnanswered(timedOut);
        tickOverLogged = true;
        return false;
    }
    IoMRequestAnswer answer;
    try {
        answer = future.get();
    } catch (const std::future_error&) {
        return false;
    }
    variables = std::move(answer.variables);
    return answer.value;
}

const QString& noText()
{
    static const QString empty;
    return empty;
}

} // namespace

namespace IoM {

void initialise(const QString& modulesFolder, const QString& sslCertificatePath,
                const QString& sslKeyPath)
{
    IOM_ASSERT(_pRuntimeManager == nullptr);
    QThread& thread = runtimeThread();
    auto* manager = new IoMRuntimeManager;
    _pRuntimeManager = manager;
    setPostTarget(manager);
    manager->moveToThread(&thread);
    QObject::connect(
        &thread, &QThread::started, manager,
        [manager, modulesFolder, sslCertificatePath, sslKeyPath] {
            manager->initialise(modulesFolder, sslCertificatePath, sslKeyPath);
        },
        Qt::DirectConnection);
    QObject::connect(
        &thread, &QThread::finished, manager,
        [manager, &thread] {
            QObject::disconnect(&thread, nullptr, nullptr, nullptr);
            setPostTarget(nullptr);
            delete manager;
        },
        Qt::DirectConnection);
    thread.start(QThread::InheritPriority);
}

void shutdown()
{
    if (!_pRuntimeManager)
        return;
    QEventLoop loop;
    QObject::connect(_pRuntimeManager.data(), &QObject::destroyed, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    // What module scripts still run from here on (cleanup handlers, finalizers, the states'
    // closing) shares one time limit, so the shutdown ends in bounded time.
    IoMScriptGuard::setSharedDeadline(IoMScriptGuard::watchdog().now() +
                                      std::int64_t(IoMScriptGuard::timeLimitMs) * 1000);
    // The requests still queued (timers' refreshes, actions, broadcasts: thousands, maybe) are
    // dropped, not run: the handler running now is the last one before the cleanup.
    _pRuntimeManager->beginClosing();
    runtimeThread().quit();
    loop.exec();
    // After the manager the thread still deletes its deferred objects (network replies among
    // them), its thread-local data and its event dispatcher; the caller may next destroy what
    // they use (the application object, at exit), so that ends first.
    runtimeThread().wait();
    IoMScriptGuard::setSharedDeadline(0);
}

void start()
{
    IOM_ASSERT(_pRuntimeManager);
    post(new IoMEvent(IoMEvent::Start));
}

void stop()
{
    IOM_ASSERT(_pRuntimeManager);
    post(new IoMEvent(IoMEvent::Stop));
}

void heartbeat()
{
    IOM_ASSERT(_pRuntimeManager);
    std::promise<void> promise;
    std::future<void> future = promise.get_future();
    post(new IoMHeartbeatEvent(std::move(promise)));
    answerOf(future);
}

void refresh(std::int64_t engineTime)
{
    IOM_ASSERT(_pRuntimeManager);
    if (!refreshAnswered())
        return;
    std::promise<void> promise;
    pendingRefresh = promise.get_future();
    post(new IoMRefreshEvent(engineTime, std::move(promise)));
    refreshAnswered();
}

bool match(std::int32_t instanceId, std::int32_t matchId, const TriggerData& trigger,
           std::vector<ScriptApi::Variant>& variables)
{
    IOM_ASSERT(_pRuntimeManager);
    std::promise<IoMRequestAnswer> promise;
    std::future<IoMRequestAnswer> future = promise.get_future();
    return waitForAnswer(
        new IoMMatchEvent(instanceId, matchId, trigger, variables, std::move(promise)),
        std::move(future), variables,
        QT_TRANSLATE_NOOP("QObject", "IO module trigger match not answered "
                                     "within %1 ms: taken as no match"));
}

void clearMatchData(std::int32_t instanceId, std::int32_t matchId, int typeId)
{
    IOM_ASSERT(_pRuntimeManager);
    post(new IoMClearMatchDataEvent(static_cast<std::uint32_t>(instanceId),
                                    static_cast<std::uint16_t>(typeId), matchId));
}

bool testCondition(const IoMTriggerData& condition, const TriggerEvent& event, bool invert)
{
    IOM_ASSERT(_pRuntimeManager);
    std::promise<IoMRequestAnswer> promise;
    std::future<IoMRequestAnswer> future = promise.get_future();
    // The trigger manager's event is its own, lent while it waits: the answer brings the
    // captured variables that the conditions that hold add, for its later conditions and
    // actions.
    auto& variables = const_cast<TriggerEvent&>(event).variables;
    return waitForAnswer(
        new IoMTestConditionEvent(condition, event, invert, std::move(promise)), std::move(future),
        variables,
        QT_TRANSLATE_NOOP("QObject",
                          "IO module condition not answered within %1 ms: taken as not holding"));
}

void beginTick()
{
    tickWaitDeadline = microsecondsCounter() + std::int64_t(IoMScriptGuard::timeLimitMs) * 1000;
    tickOverLogged = false;
}

void endTick()
{
    tickWaitDeadline = 0;
}

void performAction(const IoMTriggerData& action, const TriggerEvent& event)
{
    IOM_ASSERT(_pRuntimeManager);
    post(new IoMActionEvent(std::make_shared<IoMTriggerData>(action), event));
}

void broadcast(const std::vector<ScriptApi::Variant>& variables)
{
    IOM_ASSERT(_pRuntimeManager);
    post(new IoMBroadcastEvent(variables));
}

void netUp(int flag)
{
    if (_pRuntimeManager)
        post(new IoMEvent(IoMEvent::NetUp, flag != 0));
}

void netDown(int flag)
{
    if (_pRuntimeManager)
        post(new IoMEvent(IoMEvent::NetDown, flag != 0));
}

void timeChanged()
{
    if (!_pRuntimeManager) {
        _gDebugPrint("IoM::timeChanged() called before IoM intialised\n");
        return;
    }
    post(new IoMEvent(IoMEvent::TimeChange));
}

QString getTriggerConditionActionDescription(IoMObjectKey key)
{
    if (!_pRuntimeManager) {
        _gDebugPrint("IoM::getTriggerConditionActionDescription() called before IoM intialised\n");
        return QString();
    }
    std::promise<QString> promise;
    std::future<QString> future = promise.get_future();
    return waitForText(new IoMDescriptionEvent(key, std::move(promise)), std::move(future),
                       unansweredDescription,
                       QT_TRANSLATE_NOOP("QObject", "IO module description not answered within "
                                                    "%1 ms: shown without it"));
}

QStringList getTriggerConditionActionIssues(IoMObjectKey key)
{
    if (!_pRuntimeManager) {
        _gDebugPrint("IoM::getTriggerConditionActionIssues() called before IoM intialised\n");
        return QStringList();
    }
    std::promise<QStringList> promise;
    std::future<QStringList> future = promise.get_future();
    return waitForText(new IoMIssueTrackerEvent(key, std::move(promise)), std::move(future),
                       unansweredIssues,
                       QT_TRANSLATE_NOOP("QObject", "IO module issues not answered within %1 ms: "
                                                    "shown without them"));
}

std::map<unsigned, std::map<QString, QString>> getStatusOfInstances()
{
    if (!_pRuntimeManager) {
        _gDebugPrint("IoM::getStatusOfInstances() called before IoM intialised\n");
        return {};
    }
    const IoMRuntimeContext* context = _pRuntimeManager->context();
    if (!context)
        return {};
    const IoMStatusPublisher::StatusMap snapshot = context->statusPublisher.snapshot();
    return std::map<unsigned, std::map<QString, QString>>(snapshot.begin(), snapshot.end());
}

void setModulesFolder(const QString& folder)
{
    IOM_ASSERT(_pRuntimeManager);
    _pRuntimeManager->setModulesFolder(folder);
}

void recordChange(const Archive::ArrayChangeSignal& signal)
{
    IOM_ASSERT(_pRuntimeManager);
    _pRuntimeManager->recordChange(signal);
}

void applyChanges()
{
    if (_pRuntimeManager && _pRuntimeManager->context())
        post(new IoMEvent(IoMEvent::ApplyChanges));
}

void setCloudConnected(int flag)
{
    if (_pRuntimeManager && _pRuntimeManager->context())
        _pRuntimeManager->context()->cloudConnected = static_cast<std::uint8_t>(flag);
}

bool isActive()
{
    return _pRuntimeManager && _pRuntimeManager->isActive();
}

namespace {

IoMRuntimeContext* currentContext()
{
    return _pRuntimeManager ? _pRuntimeManager->context() : nullptr;
}

template <class T> T* service(std::unique_ptr<T> IoMRuntimeContext::*member)
{
    IoMRuntimeContext* context = currentContext();
    return context ? (context->*member).get() : nullptr;
}

} // namespace

IoMAlarmRegistry* alarms()
{
    return service(&IoMRuntimeContext::alarms);
}

IoMGpioManager* gpioManager()
{
    return service(&IoMRuntimeContext::gpioManager);
}

IoMSerialManager* serialManager()
{
    return service(&IoMRuntimeContext::serialManager);
}

IoMStopwatchRegistry* stopwatches()
{
    return service(&IoMRuntimeContext::stopwatches);
}

IoMTimerRegistry* timers()
{
    return service(&IoMRuntimeContext::timers);
}

IoMRdm* rdm()
{
    return service(&IoMRuntimeContext::rdm);
}

IoMHttpContext* httpContext()
{
    return service(&IoMRuntimeContext::http);
}

IoMNetworkPolicy* networkPolicy()
{
    IoMRuntimeContext* context = currentContext();
    return context ? &context->networkPolicy : nullptr;
}

std::uint8_t cloudConnected()
{
    return _pRuntimeManager && _pRuntimeManager->context()
               ? _pRuntimeManager->context()->cloudConnected.load()
               : 0;
}

std::int64_t time()
{
    return _pRuntimeManager && _pRuntimeManager->context() ? _pRuntimeManager->context()->engineTime
                                                           : 0;
}

const QString& sslCertificatePath()
{
    return _pRuntimeManager && _pRuntimeManager->context()
               ? _pRuntimeManager->context()->sslCertificatePath
               : noText();
}

const QString& sslKeyPath()
{
    return _pRuntimeManager && _pRuntimeManager->context() ? _pRuntimeManager->context()->sslKeyPath
                                                           : noText();
}

} // namespace IoM
