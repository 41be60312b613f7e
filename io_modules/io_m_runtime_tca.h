// The instance-level form of a kind's run-time object adds the issues handler and the instance
// lookup; the module-level trigger form (N = 40) only finds its module.
#pragma once

#include "io_modules/io_m_runtime_tca_base.h"
#include "model/io_m_instance.h"
#include "model/io_m_type_key.h"

#include <QStringList>

template <class T, unsigned N> class IoMRuntimeTca : public IoMRuntimeTcaBase<T, N>
{
    static_assert(N == 41u, "kinds belong to instances, module-level triggers to modules");

public:
    IoMRuntimeTca(lua_State* L, unsigned int ownerId)
        : IoMRuntimeTcaBase<T, N>(L, ownerId), m_issues(L)
    {
    }

    Archive::ConstObjectPtr<IoModule> getModule() const override
    {
        const Archive::ConstObjectPtr<IoMInstance> instance = getInstance();
        return instance ? Archive::ConstObjectPtr<IoModule>::find(instance->moduleId())
                        : Archive::ConstObjectPtr<IoModule>();
    }

    // The handler's strings: one string, or the strings of a table in traversal order.
    virtual QStringList callIssuesHandler(unsigned int objectId)
    {
        const LuaBind::LuaRef table = this->getReadOnlyPropertyTable(objectId);
        if (!table.isTable())
            return QStringList();
        const LuaBind::LuaRef result = callLuaHandler(
            m_issues,
            IoMTcaKind<T>::name() + QCoreApplication::translate("QObject", " issues handler"),
            table);
        QStringList issues;
        if (result.type() == LUA_TSTRING) {
            issues.append(this->textOf(result));
        } else if (result.isTable()) {
            lua_State* L = this->m_L;
            result.push();
            lua_pushnil(L);
            while (lua_next(L, -2) != 0) {
                if (lua_type(L, -1) == LUA_TSTRING)
                    issues.append(this->textOf(LuaBind::LuaRef::fromStack(L, -1)));
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        return issues;
    }
    virtual LuaBind::LuaRef getIssuesHandler() const { return m_issues; }
    virtual void setIssuesHandler(LuaBind::LuaRef handler) { m_issues = std::move(handler); }

    Archive::ConstObjectPtr<IoMInstance> getInstance() const
    {
        return Archive::ConstObjectPtr<IoMInstance>::find(this->m_ownerId);
    }

protected:
    // `text` ("Handler for condition %1 of IO module %2" and the like) translated, with the
    // template's name (empty for a type id without template) and the module's name.
    QString handlerName(const char* text, std::uint16_t typeId) const
    {
        QString templateName;
        QString moduleName;
        if (const Archive::ConstObjectPtr<IoModule> module = getModule()) {
            const IoMTypeKey key(getArrayIdForType<T>(), typeId);
            const auto& templates = module->findTemplates(key.kind);
            const std::uint16_t index = module->templateIndex(key);
            if (index < templates.size())
                templateName = templates[index].name;
            moduleName = module->package().name;
        }
        return QCoreApplication::translate("QObject", text).arg(templateName, moduleName);
    }

    // After a truthy handler result: the variables the handler's table holds replace `variables`
    // when they only add to `before`; otherwise the change is refused and logged.
    void mergeVariables(const LuaBind::LuaRef& table, IoMLuaUtils::Variables& variables,
                        const IoMLuaUtils::Variables& before, const QString& name) const
    {
        IoMLuaUtils::Variables after = IoMLuaUtils::readVariablesTable(this->m_L, table, name);
        if (IoMLuaUtils::hasPrefix(after, before)) {
            variables = std::move(after);
            return;
        }
        IoMHandlerCall::logHandlerError(
            name + QCoreApplication::translate("QObject",
                                               ": When updating captured variables, existing "
                                               "captured variables may not be modified."));
    }

    static bool isTruthy(const LuaBind::LuaRef& value)
    {
        lua_State* L = value.state();
        if (!L)
            return false;
        value.push();
        const bool truthy = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return truthy;
    }

private:
    LuaBind::LuaRef m_issues;
};

template <> class IoMRuntimeTca<Trigger, 40u> : public IoMRuntimeTcaBase<Trigger, 40u>
{
public:
    using IoMRuntimeTcaBase<Trigger, 40u>::IoMRuntimeTcaBase;

    Archive::ConstObjectPtr<IoModule> getModule() const override
    {
        return Archive::ConstObjectPtr<IoModule>::find(m_ownerId);
    }
};
