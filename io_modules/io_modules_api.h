// The one door from the rest of the application into the IO-module runtime. It owns the
// runtime thread and the runtime manager on it; requests from other threads become events
// posted at high priority, and those that need an answer wait for it. The accessors read the
// runtime context directly and are meant for code on the runtime thread.
#pragma once

#include "io_modules/io_m_object_key.h"

#include "script/lua/script_variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

class IoMAlarmRegistry;
class IoMGpioManager;
class IoMHttpContext;
class IoMNetworkPolicy;
class IoMSerialManager;
class IoMRdm;
class IoMStopwatchRegistry;
class IoMTimerRegistry;
class IoMTriggerData;
class TriggerData;
class TriggerEvent;

namespace Archive {
class ArrayChangeSignal;
}

namespace IoM {

// Starts the runtime thread, whose manager loads the project's modules before any request.
void initialise(const QString& modulesFolder, const QString& sslCertificatePath,
                const QString& sslKeyPath);
// Ends the runtime thread and returns once the manager is gone and the thread has ended; at once
// when not initialised. The requests still queued are dropped with their fallback answers (one
// log line says how many), so the handler running at the call is the last before the cleanup
// handlers, which share one time limit: the whole ends within about two time limits.
void shutdown();

void start();
void stop();
// Waits until the runtime has handled every request posted before it (or has dropped them).
void heartbeat();

// Waits a bounded time (40 ms) for the runtime's refresh; one that has not answered by then is
// waited for at the next call instead of a new one.
void refresh(std::int64_t engineTime);
// A match and a condition test wait for the runtime's answer within the IO-module time limit
// (1000 ms), counted from the start of the calling thread's trigger tick (beginTick) or else
// from the call. One not answered by then fails (no match, the condition does not hold) with
// one log line, and while the runtime has not answered it, the thread's further requests fail
// at once: a module that keeps the runtime busy holds up no tick for longer than the limit.
// The runtime's answer sets the captured variables (the event's, for a condition).
bool match(std::int32_t instanceId, std::int32_t matchId, const TriggerData& trigger,
           std::vector<ScriptApi::Variant>& variables);
void clearMatchData(std::int32_t instanceId, std::int32_t matchId, int typeId);
bool testCondition(const IoMTriggerData& condition, const TriggerEvent& event, bool invert);
// The trigger manager's tick on the calling thread: its waits share the time limit.
void beginTick();
void endTick();
void performAction(const IoMTriggerData& action, const TriggerEvent& event);
void broadcast(const std::vector<ScriptApi::Variant>& variables);
void netUp(int flag);
void netDown(int flag);
void timeChanged();

// The description and the issues of an IO-module trigger, condition or action. Each waits for
// the runtime at most 500 ms; past that it gives the empty fallback with one log line, and until
// the runtime has answered, the calling thread's further requests give it at once.
QString getTriggerConditionActionDescription(IoMObjectKey key);
QStringList getTriggerConditionActionIssues(IoMObjectKey key);
std::map<unsigned, std::map<QString, QString>> getStatusOfInstances();
void setModulesFolder(const QString& folder);
void recordChange(const Archive::ArrayChangeSignal& signal);
void applyChanges();
void setCloudConnected(int flag);

bool isActive();
// The services of the runtime context; null while there is none.
IoMAlarmRegistry* alarms();
IoMGpioManager* gpioManager();
IoMSerialManager* serialManager();
IoMStopwatchRegistry* stopwatches();
IoMTimerRegistry* timers();
IoMRdm* rdm();
IoMHttpContext* httpContext();
IoMNetworkPolicy* networkPolicy();
std::uint8_t cloudConnected();
std::int64_t time();
const QString& sslCertificatePath();
const QString& sslKeyPath();

} // namespace IoM
