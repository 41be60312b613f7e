// An alarm of module scripts (`Alarm`): calls its handler when the local clock reaches a time
// of day, once (the default) or every day. While active it sits in the context's alarm
// registry, whose refresh pass checks it.
#pragma once

#include "script/lua/lua_bind_ref.h"

#include <QTime>

#include <cstdint>
#include <memory>

class IoMAlarmRegistry;

namespace LuaBind {
class Namespace;
}

class IoMAlarm
{
public:
    IoMAlarm(IoMAlarmRegistry* registry, lua_State* L);
    ~IoMAlarm();
    IoMAlarm(const IoMAlarm&) = delete;
    IoMAlarm& operator=(const IoMAlarm&) = delete;

    void start();
    void cancel();
    // An invalid time deactivates the alarm until a valid one is set and it is started again.
    void setTime(int hour, int minute, int second);
    QTime time() const;
    bool conditionValid() const;
    bool isActive() const;
    bool isSingleShot() const;
    void setSingleShot(bool singleShot);
    LuaBind::LuaRef alarmHandler() const;
    void setAlarmHandler(LuaBind::LuaRef handler);

    std::uint64_t serial() const;
    // The registry's pass: rings once in the second that matches the alarm's time.
    void check();

    // `Alarm` into one API namespace.
    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    void deactivate();

    struct Record;
    std::unique_ptr<Record> m_record;
};
