// A serial port of module scripts (Lua `Serial`): a byte stream whose device reads and writes
// the port that `bind` opens through the runtime's serial manager.
#pragma once

#include "io_modules/io_m_stream.h"

#include <memory>

class IoMSerialIODevice;
class IoMSerialManager;
class SerialResource;

class IoMSerial : public IoMStream
{
    Q_OBJECT

public:
    IoMSerial(lua_State* L, IoMSerialManager* manager);
    ~IoMSerial() override;

    bool bind(const SerialResource& resource);

    // `Serial` (from `Stream`) into one API namespace.
    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    std::unique_ptr<IoMSerialIODevice> m_device;
};
