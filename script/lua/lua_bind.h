// A small binding layer over the Lua C API for the script API and the IO modules: value classes
// held in full userdata with a metatable (methods, read-only and writable properties,
// metamethods, a destructor), the checked access to them, and the panic handler that turns an
// unprotected Lua error into a C++ exception.
#pragma once

#include <lua.hpp>

#include <new>
#include <stdexcept>
#include <string>

namespace LuaBind {

class LuaException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Panic handler: throws LuaException with the message on top of the stack.
int throwingPanic(lua_State* L);

// The text of an error value: a string or number as it reads, a value with a __tostring
// metamethod as that gives it (run protected; call it under the run's time limit), anything
// else as "(error object is a %s value)".
std::string errorText(lua_State* L, int index);

// The metatable name of a bound class; set by Class<T>.
template <typename T> inline const char* className = nullptr;

// The userdata of class T at `index`, raising lauxlib's "bad argument #%d to '%s' (%s
// expected, got %s)" otherwise.
template <typename T> T* checkClass(lua_State* L, int index)
{
    if (!className<T>)
        luaL_error(L, "class not registered");
    return static_cast<T*>(luaL_checkudata(L, index, className<T>));
}

// The userdata of class T at `index`, or null.
template <typename T> T* testClass(lua_State* L, int index)
{
    return className<T> ? static_cast<T*>(luaL_testudata(L, index, className<T>)) : nullptr;
}

// Pushes a copy of `value` as a new userdata of class T; a class not registered in this state
// raises "The class is not registered in LuaBridge".
template <typename T> T* push(lua_State* L, const T& value)
{
    if (!className<T> || luaL_getmetatable(L, className<T>) != LUA_TTABLE) {
        if (className<T>)
            lua_pop(L, 1);
        luaL_error(L, "The class is not registered in LuaBridge");
    }
    void* memory = lua_newuserdata(L, sizeof(T));
    T* object = new (memory) T(value);
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    return object;
}

namespace Detail {
// The key naming object type T in the class chain of a userdata, and its Lua class name.
template <typename T> inline const char objectKey = 0;
template <typename T> inline const char* objectName = nullptr;
// What a userdata of storage S holds: the value itself, or the object a pointer points at.
template <typename S> struct ObjectOf
{
    using Type = S;
    static Type* get(S& storage) { return &storage; }
};
template <typename T> struct ObjectOf<T*>
{
    using Type = T;
    static T* get(T*& storage) { return storage; }
};
template <typename S> void* selfObject(void* storage)
{
    return ObjectOf<S>::get(*static_cast<S*>(storage));
}
template <typename D, typename B> void* upcast(void* object)
{
    return static_cast<B*>(static_cast<D*>(object));
}
// The object of type `key` in the userdata at `index`, following its class's bases; null when
// the userdata is not of that class or one derived from it.
void* findObject(lua_State* L, int index, const void* key);
// Raises lauxlib's argument type error, naming the class of a bound value as lauxlib does.
int objectTypeError(lua_State* L, int index, const char* expected);
} // namespace Detail

// The object of class T, or of a class derived from it, that the userdata at `index` holds or
// points at; raises "bad argument #%d to '%s' (%s expected, got %s)" otherwise.
template <typename T> T* checkObject(lua_State* L, int index)
{
    void* found = Detail::findObject(L, index, &Detail::objectKey<T>);
    if (!found)
        Detail::objectTypeError(L, index, Detail::objectName<T> ? Detail::objectName<T> : "object");
    return static_cast<T*>(found);
}

namespace Detail {
int indexDispatch(lua_State* L);
int newIndexDispatch(lua_State* L);
int constantGetter(lua_State* L);
// Pushes the getter table of the read-only properties of the table at `table`, giving the
// table the metatable that reads and guards them when it has none.
void pushPropertyTable(lua_State* L, int table);
} // namespace Detail

// Registers value class T under `name`: the metatable (with "__name") gets "__index" over the
// methods, getters and constants, "__newindex" over the setters ("'%s' is read-only" for any
// other key) and "__gc" running the destructor. A getter is called with the object, a setter
// with the object and the new value; the member tables are kept in the metatable. Static
// functions and constants (read-only there too) go into a class table of that name in the
// global table (or the namespace given to end()), made only when the class has any.
template <typename T> class Class
{
public:
    // A class registered before (another API version into the same state) is reopened: its
    // members are kept and new ones join them. Two classes of one Lua name in different
    // namespaces ("v1.Module", "v2.Module") give distinct metatable names.
    Class(lua_State* L, const char* name, const char* metatableName = nullptr)
        : m_L(L), m_name(name)
    {
        const char* registryName = metatableName ? metatableName : name;
        const bool reopened = !luaL_newmetatable(L, registryName);
        m_base = lua_gettop(L);
        if (!reopened) {
            using Object = typename Detail::ObjectOf<T>::Type;
            className<T> = registryName;
            Detail::objectName<Object> = name;
            lua_pushcfunction(L, &Class::destroy);
            lua_setfield(L, m_base, "__gc");
            lua_pushlightuserdata(L, reinterpret_cast<void*>(&Detail::selfObject<T>));
            lua_setfield(L, m_base, "__self");
            lua_pushlightuserdata(L, const_cast<char*>(&Detail::objectKey<Object>));
            lua_setfield(L, m_base, "__key");
        }
        for (const char* key : {"__methods", "__getters", "__setters"}) {
            if (reopened) {
                lua_getfield(L, m_base, key);
            } else {
                lua_newtable(L);
                lua_pushvalue(L, -1);
                lua_setfield(L, m_base, key);
            }
        }
        lua_newtable(L); // class table
    }

    // Derives from the class registered before for storage B: objects inherit its methods,
    // properties and setters, and checkObject of B's object type accepts them.
    template <typename B> Class& base()
    {
        using Object = typename Detail::ObjectOf<T>::Type;
        using BaseObject = typename Detail::ObjectOf<B>::Type;
        if (!className<B> || luaL_getmetatable(m_L, className<B>) != LUA_TTABLE)
            throw std::logic_error("base class not registered");
        const int baseTable = lua_gettop(m_L);
        lua_pushvalue(m_L, baseTable);
        lua_setfield(m_L, m_base, "__base");
        lua_pushlightuserdata(m_L, reinterpret_cast<void*>(&Detail::upcast<Object, BaseObject>));
        lua_setfield(m_L, m_base, "__up");
        const char* keys[] = {"__methods", "__getters", "__setters"};
        for (int slot = methods; slot <= setters; ++slot) {
            lua_createtable(m_L, 0, 1);
            lua_getfield(m_L, baseTable, keys[slot - methods]);
            lua_setfield(m_L, -2, "__index");
            lua_setmetatable(m_L, m_base + slot);
        }
        lua_settop(m_L, baseTable - 1);
        return *this;
    }

    Class& method(const char* name, lua_CFunction function) { return put(methods, name, function); }
    Class& getter(const char* name, lua_CFunction function) { return put(getters, name, function); }
    Class& setter(const char* name, lua_CFunction function) { return put(setters, name, function); }
    Class& metamethod(const char* name, lua_CFunction function)
    {
        return put(metatable, name, function);
    }
    // The class table goes into the target even without static functions or constants, so
    // scripts find the class by its name.
    Class& withClassTable()
    {
        m_hasClassTable = true;
        return *this;
    }
    Class& staticFunction(const char* name, lua_CFunction function)
    {
        m_hasClassTable = true;
        return put(classTable, name, function);
    }
    // An integer read through objects and through the class table.
    Class& constant(const char* name, lua_Integer value)
    {
        m_hasClassTable = true;
        lua_pushinteger(m_L, value);
        lua_setfield(m_L, m_base + methods, name);
        Detail::pushPropertyTable(m_L, m_base + classTable);
        lua_pushinteger(m_L, value);
        lua_pushcclosure(m_L, &Detail::constantGetter, 1);
        lua_setfield(m_L, -2, name);
        lua_pop(m_L, 1);
        return *this;
    }

    // Installs the dispatchers, places the class table into the global table or into
    // `target` (a Namespace) and pops what the registration pushed.
    void end()
    {
        lua_pushglobaltable(m_L);
        finish();
    }
    template <typename Target> void end(const Target& target)
    {
        target.table().push();
        finish();
    }

private:
    enum Slot { metatable = 0, methods, getters, setters, classTable };

    // Stack from m_base: metatable, methods, getters, setters, class table, target table.
    void finish()
    {
        if (m_hasClassTable) {
            lua_pushvalue(m_L, m_base + classTable);
            lua_setfield(m_L, -2, m_name);
        }
        lua_pushvalue(m_L, m_base + setters);
        lua_pushcclosure(m_L, &Detail::newIndexDispatch, 1);
        lua_setfield(m_L, m_base, "__newindex");
        lua_pushvalue(m_L, m_base + methods);
        lua_pushvalue(m_L, m_base + getters);
        lua_pushcclosure(m_L, &Detail::indexDispatch, 2);
        lua_setfield(m_L, m_base, "__index");
        lua_settop(m_L, m_base - 1);
    }

    Class& put(Slot slot, const char* name, lua_CFunction function)
    {
        lua_pushcfunction(m_L, function);
        lua_setfield(m_L, m_base + slot, name);
        return *this;
    }

    static int destroy(lua_State* L)
    {
        static_cast<T*>(lua_touserdata(L, 1))->~T();
        return 0;
    }

    lua_State* m_L;
    const char* m_name;
    int m_base = 0;
    bool m_hasClassTable = false;
};

} // namespace LuaBind
