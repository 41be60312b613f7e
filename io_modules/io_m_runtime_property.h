// The object a module or instance script holds for one of its module's (T = IoModule) or
// instance's (T = IoMInstance) properties: the current value, read from the project at every
// read, and two handler slots a script may fill and read back. Created and owned by the
// module and instance runtimes, one per property; Lua holds them as plain pointers.
#pragma once

#include "script/lua/lua_bind_ref.h"

#include <QString>

#include <cstdint>

template <class T> class IoMRuntimeProperty
{
public:
    IoMRuntimeProperty(lua_State* L, unsigned int ownerId, const QString& propertyName);

    // The owner's stored value as a Lua value; nil when the owner is gone or the value is of a
    // type Lua has no form for.
    LuaBind::LuaRef getPropertyValue() const;

    LuaBind::LuaRef getIsEnabledHandler() const { return m_isEnabledHandler; }
    void setIsEnabledHandler(LuaBind::LuaRef handler) { m_isEnabledHandler = std::move(handler); }
    LuaBind::LuaRef getIsVisibleHandler() const { return m_isVisibleHandler; }
    void setIsVisibleHandler(LuaBind::LuaRef handler) { m_isVisibleHandler = std::move(handler); }

    std::uint32_t ownerId() const { return m_ownerId; }
    const QString& propertyName() const { return m_propertyName; }

private:
    std::uint32_t m_ownerId;
    QString m_propertyName;
    lua_State* m_L;
    LuaBind::LuaRef m_isEnabledHandler;
    LuaBind::LuaRef m_isVisibleHandler;
};

class IoModule;
class IoMInstance;
extern template class IoMRuntimeProperty<IoModule>;
extern template class IoMRuntimeProperty<IoMInstance>;
