// The byte stream of module scripts: reads, writes, positioning and state queries over a
// QIODevice that a subclass owns and attaches (serial ports, sockets, HTTP responses), and the
// three handlers that the device's signals call. Without a device every member answers its
// "nothing there" value. Scripts hold streams as shared objects and see them as `Stream`.
#pragma once

#include "script/lua/lua_bind_ref.h"

#include <QObject>

#include <lua.hpp>

class QIODevice;

namespace LuaBind {
class Namespace;
}

class IoMStream : public QObject
{
    Q_OBJECT

public:
    explicit IoMStream(lua_State* L);
    ~IoMStream() override;

    // Detaches the previous device (hook first), then attaches `device` (hook first); the
    // device is not owned.
    void setDevice(QIODevice* device);
    QIODevice* device() const { return m_device; }
    lua_State* luaState() const { return m_L; }

    LuaBind::LuaRef getReadyReadHandler() const { return m_readyReadHandler; }
    LuaBind::LuaRef getBytesWrittenHandler() const { return m_bytesWrittenHandler; }
    LuaBind::LuaRef getAboutToCloseHandler() const { return m_aboutToCloseHandler; }
    void setReadyReadHandler(LuaBind::LuaRef handler);
    void setBytesWrittenHandler(LuaBind::LuaRef handler);
    void setAboutToCloseHandler(LuaBind::LuaRef handler);

    // `Stream` with its members and mode constants, into one API namespace.
    static void registerLuaClass(const LuaBind::Namespace& api);

protected:
    // Hooks around attaching and detaching a device, before the signals are connected or
    // disconnected; empty here.
    virtual void connectDevice(QIODevice* device);
    virtual void disconnectDevice(QIODevice* device);

    // The device's readyRead, bytesWritten and aboutToClose, connected by member pointer.
    virtual void onReadyRead();
    virtual void onBytesWritten(qint64 count);
    virtual void onAboutToClose();

private:
    LuaBind::LuaRef m_readyReadHandler;
    LuaBind::LuaRef m_bytesWrittenHandler;
    LuaBind::LuaRef m_aboutToCloseHandler;
    QIODevice* m_device = nullptr;
    lua_State* m_L;
};
