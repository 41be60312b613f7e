// The run-time object of one IO-module trigger, condition or action kind: the description
// handler a script sets and the read-only property table of a project object of that kind (T:
// Trigger, TriggerCondition or TriggerAction) that the handler describes. N is the typed array
// of the owner: 41 for an instance, 40 for a module (module-level triggers only). Owned by the
// owner's runtime; Lua holds plain pointers.
#pragma once

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_lua_utils.h"
#include "model/io_m_trigger_data.h"
#include "model/io_module.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_condition.h"

#include "archive/const_object_ptr.h"

#include "script/lua/lua_bind_ref.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

// The kind name in table names and handler descriptions.
template <class T> struct IoMTcaKind;
template <> struct IoMTcaKind<Trigger>
{
    static QString name() { return QStringLiteral("Trigger"); }
};
template <> struct IoMTcaKind<TriggerCondition>
{
    static QString name() { return QStringLiteral("Condition"); }
};
template <> struct IoMTcaKind<TriggerAction>
{
    static QString name() { return QStringLiteral("Action"); }
};

template <class T, unsigned N> class IoMRuntimeTcaBase
{
public:
    IoMRuntimeTcaBase(lua_State* L, unsigned int ownerId)
        : m_L(L), m_ownerId(ownerId), m_description(L)
    {
    }
    virtual ~IoMRuntimeTcaBase() = default;
    IoMRuntimeTcaBase(const IoMRuntimeTcaBase&) = delete;
    IoMRuntimeTcaBase& operator=(const IoMRuntimeTcaBase&) = delete;

    // The handler's text for the project object; null when the object is gone, the handler
    // fails or it answers anything but a string.
    virtual QString callDescriptionHandler(unsigned int objectId)
    {
        const LuaBind::LuaRef table = getReadOnlyPropertyTable(objectId);
        if (!table.isTable())
            return QString();
        const LuaBind::LuaRef handler = m_description;
        const QString description =
            IoMTcaKind<T>::name() + QCoreApplication::translate("QObject", " description handler");
        LuaBind::LuaRef result(m_L);
        if constexpr (std::is_same<T, TriggerCondition>::value) {
            const auto condition = Archive::ConstObjectPtr<TriggerCondition>::find(objectId);
            if (condition)
                result = callLuaHandler(handler, description, table, !condition->negate());
        } else {
            result = callLuaHandler(handler, description, table);
        }
        return textOf(result);
    }
    virtual LuaBind::LuaRef getDescriptionHandler() const { return m_description; }
    virtual void setDescriptionHandler(LuaBind::LuaRef handler)
    {
        m_description = std::move(handler);
    }
    virtual Archive::ConstObjectPtr<IoModule> getModule() const = 0;

    lua_State* getLuaState() const { return m_L; }
    unsigned int getObjectId() const { return m_ownerId; }

    // The object's IO-module property values as a read-only description table (variables read
    // "<variable n>"); nil when there is no such object.
    LuaBind::LuaRef getReadOnlyPropertyTable(unsigned int objectId) const
    {
        const auto object = Archive::ConstObjectPtr<T>::find(objectId);
        if (!object)
            return LuaBind::LuaRef(m_L);
        const std::shared_ptr<IoMTriggerData>& data = object->data().ioModuleData();
        const LuaBind::LuaRef table = IoMLuaUtils::createDescriptionPropertyTable(
            m_L, data ? data->propertyValues : IoMLuaUtils::PropertyMap());
        return IoMLuaUtils::createReadOnlyTable(
            m_L, table, IoMTcaKind<T>::name() + QStringLiteral(" properties"));
    }

protected:
    // A string result as UTF-8 text; anything else is null.
    QString textOf(const LuaBind::LuaRef& value) const
    {
        if (value.type() != LUA_TSTRING)
            return QString();
        value.push();
        std::size_t length = 0;
        const char* text = lua_tolstring(m_L, -1, &length);
        const QString result = QString::fromUtf8(text, static_cast<int>(length));
        lua_pop(m_L, 1);
        return result;
    }

    lua_State* m_L;
    std::uint32_t m_ownerId;
    LuaBind::LuaRef m_description;
};
