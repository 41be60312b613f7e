#include "io_modules/io_m_serial.h"

#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_serial_io_device.h"
#include "io_modules/io_modules_api.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

IoMSerial::IoMSerial(lua_State* L, IoMSerialManager* manager)
    : IoMStream(L), m_device(std::make_unique<IoMSerialIODevice>(manager))
{
    setDevice(m_device.get());
}

IoMSerial::~IoMSerial()
{
    setDevice(nullptr);
}

bool IoMSerial::bind(const SerialResource& resource)
{
    return m_device->bind(resource);
}

namespace {

using SerialPtr = LuaBind::RefCountedPtr<IoMSerial>;

int newSerial(lua_State* L)
{
    LuaBind::push(L, SerialPtr(new IoMSerial(IoMLuaUtils::mainThread(L), IoM::serialManager())));
    return 1;
}

int bindSerial(lua_State* L)
{
    IoMSerial* serial = LuaBind::checkObject<IoMSerial>(L, 1);
    const SerialResource resource = *LuaBind::checkClass<SerialResource>(L, 2);
    lua_pushboolean(L, serial->bind(resource));
    return 1;
}

} // namespace

void IoMSerial::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<SerialPtr>(api.state(), "Serial")
        .base<LuaBind::RefCountedPtr<IoMStream>>()
        .staticFunction("new", &newSerial)
        .method("bind", &bindSerial)
        .end(api);
}
