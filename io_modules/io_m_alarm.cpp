#include "io_modules/io_m_alarm.h"

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_alarm_registry.h"
#include "io_modules/io_m_log.h"
#include "io_modules/io_m_shared_hold.h"
#include "io_modules/io_modules_api.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "zelkor_core/date_time.h"

#include <utility>

struct IoMAlarm::Record
{
    IoMAlarmRegistry* registry = nullptr;
    lua_State* L = nullptr;
    LuaBind::LuaRef alarmHandler;
    std::int32_t active = 0;
    bool singleShot = true;
    QTime time;
    DateTime lastRung;
    std::uint64_t serial = nextIoMObjectSerial();
};

IoMAlarm::IoMAlarm(IoMAlarmRegistry* registry, lua_State* L) : m_record(std::make_unique<Record>())
{
    m_record->registry = registry;
    m_record->L = L;
    m_record->alarmHandler = LuaBind::LuaRef(L);
}

IoMAlarm::~IoMAlarm()
{
    deactivate();
}

void IoMAlarm::deactivate()
{
    m_record->active = 0;
    if (m_record->registry)
        m_record->registry->remove(this);
}

void IoMAlarm::start()
{
    if (m_record->active)
        return;
    if (!m_record->time.isValid()) {
        IoMLog::logTranslated("Cannot start an Alarm until a valid time is set\n");
        return;
    }
    m_record->active = 1;
    if (m_record->registry)
        m_record->registry->add(this);
}

void IoMAlarm::cancel()
{
    deactivate();
}

void IoMAlarm::setTime(int hour, int minute, int second)
{
    m_record->time = QTime(hour, minute, second, 0);
    if (m_record->time.isValid())
        return;
    m_record->time = QTime();
    deactivate();
    IoMLog::logTranslated(
        "Invalid time set on Alarm. Cannot start an Alarm until a valid time is set\n");
}

QTime IoMAlarm::time() const
{
    return m_record->time;
}

bool IoMAlarm::conditionValid() const
{
    return m_record->time.isValid();
}

bool IoMAlarm::isActive() const
{
    return m_record->active != 0;
}

bool IoMAlarm::isSingleShot() const
{
    return m_record->singleShot;
}

void IoMAlarm::setSingleShot(bool singleShot)
{
    m_record->singleShot = singleShot;
}

LuaBind::LuaRef IoMAlarm::alarmHandler() const
{
    return m_record->alarmHandler;
}

void IoMAlarm::setAlarmHandler(LuaBind::LuaRef handler)
{
    m_record->alarmHandler = std::move(handler);
}

std::uint64_t IoMAlarm::serial() const
{
    return m_record->serial;
}

void IoMAlarm::check()
{
    Record& r = *m_record;
    if (!r.active || !r.registry)
        return;
    DateTime now;
    r.registry->readClock(now);
    if (now == r.lastRung)
        return;
    if (r.time.hour() != now.hour || r.time.minute() != now.minute || r.time.second() != now.second)
        return;
    // Declared before the handler runs, released last: it may drop the last reference.
    const LuaBind::RefCountedPtr<IoMAlarm> self = holdShared(this);
    if (r.singleShot)
        deactivate();
    if (self) {
        const LuaBind::LuaRef handler = r.alarmHandler;
        callLuaHandler(handler, QStringLiteral("Alarm handler"), self);
    }
    r.lastRung = now;
}

namespace {

using AlarmPtr = LuaBind::RefCountedPtr<IoMAlarm>;

IoMAlarm& alarmAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMAlarm>(L, 1);
}

int newAlarm(lua_State* L)
{
    LuaBind::push(L, AlarmPtr(new IoMAlarm(IoM::alarms(), L)));
    return 1;
}

int alarmStart(lua_State* L)
{
    alarmAt(L).start();
    return 0;
}

int alarmCancel(lua_State* L)
{
    alarmAt(L).cancel();
    return 0;
}

int alarmSetTime(lua_State* L)
{
    IoMAlarm& alarm = alarmAt(L);
    const auto hour = static_cast<int>(luaL_checkinteger(L, 2));
    const auto minute = static_cast<int>(luaL_checkinteger(L, 3));
    const auto second = static_cast<int>(luaL_checkinteger(L, 4));
    alarm.setTime(hour, minute, second);
    return 0;
}

int alarmHandlerOf(lua_State* L)
{
    alarmAt(L).alarmHandler().push();
    return 1;
}

int setAlarmHandlerOf(lua_State* L)
{
    alarmAt(L).setAlarmHandler(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

int alarmConditionValid(lua_State* L)
{
    lua_pushboolean(L, alarmAt(L).conditionValid());
    return 1;
}

int alarmActive(lua_State* L)
{
    lua_pushboolean(L, alarmAt(L).isActive());
    return 1;
}

int alarmSingleShot(lua_State* L)
{
    lua_pushboolean(L, alarmAt(L).isSingleShot());
    return 1;
}

int setAlarmSingleShot(lua_State* L)
{
    IoMAlarm& alarm = alarmAt(L);
    alarm.setSingleShot(lua_toboolean(L, 2) != 0);
    return 0;
}

} // namespace

void IoMAlarm::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<AlarmPtr>(api.state(), "Alarm")
        .staticFunction("new", &newAlarm)
        .getter("alarm_handler", &alarmHandlerOf)
        .setter("alarm_handler", &setAlarmHandlerOf)
        .getter("condition_valid", &alarmConditionValid)
        .getter("active", &alarmActive)
        .getter("single_shot", &alarmSingleShot)
        .setter("single_shot", &setAlarmSingleShot)
        .method("cancel", &alarmCancel)
        .method("start", &alarmStart)
        .method("set_time", &alarmSetTime)
        .end(api);
}
