// Registration into the global table or into a named table inside its parent: functions (typed
// C++ functions or raw Lua C functions), read-only properties backed by getters, integer
// constants, nested namespaces. Faults in the registration itself are std::logic_error.
#pragma once

#include "script/lua/lua_bind_ref.h"
#include "script/lua/lua_bind_stack.h"

#include <memory>

namespace LuaBind {

class Namespace
{
public:
    static Namespace global(lua_State* L);

    // The table `name` of this namespace, made when missing and reused when present; a value
    // of another kind under that name ends registration ("Unable to continue registration").
    Namespace beginNamespace(const char* name) const;
    // The parent; the global namespace has none ("endNamespace () called on global namespace").
    Namespace endNamespace() const;

    const Namespace& rawFunction(const char* name, lua_CFunction function) const;
    template <typename R, typename... A>
    const Namespace& function(const char* name, R (*function)(A...)) const
    {
        table().push();
        pushFunction(m_L, function);
        lua_setfield(m_L, -2, name);
        lua_pop(m_L, 1);
        return *this;
    }

    // A read-only property: reading calls `getter` (with no arguments), assigning raises
    // "'%s' is read-only". Named namespaces only ("addProperty () called on global namespace").
    const Namespace& getter(const char* name, lua_CFunction getter) const;
    template <typename R> const Namespace& property(const char* name, R (*getter)()) const
    {
        requireNamed();
        properties().push();
        pushFunction(m_L, getter);
        lua_setfield(m_L, -2, name);
        lua_pop(m_L, 1);
        return *this;
    }
    // A plain global variable in the global namespace (scripts may overwrite it), a read-only
    // property elsewhere.
    const Namespace& constant(const char* name, lua_Integer value) const;

    bool isGlobal() const { return !m_parent; }
    lua_State* state() const { return m_L; }
    const LuaRef& table() const { return m_table; }

private:
    Namespace(lua_State* L, LuaRef table, std::shared_ptr<const Namespace> parent);
    void requireNamed() const;
    // The getter table behind this namespace's metatable, made on first use.
    LuaRef properties() const;

    lua_State* m_L;
    LuaRef m_table;
    std::shared_ptr<const Namespace> m_parent;
};

} // namespace LuaBind
