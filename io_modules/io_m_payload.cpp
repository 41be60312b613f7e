#include "io_modules/io_m_payload.h"

#include "io_modules/io_m_lua_utils.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_stack.h"

namespace {

IoMPayload& payloadAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMPayload>(L, 1);
}

int payloadNew(lua_State* L)
{
    LuaBind::push(L, IoMPayload::Ptr(new IoMPayload(L)));
    return 1;
}

int payloadType(lua_State* L)
{
    lua_pushinteger(L, payloadAt(L).type());
    return 1;
}

int payloadString(lua_State* L)
{
    LuaBind::Stack<QString>::push(L, payloadAt(L).text());
    return 1;
}

int payloadSetString(lua_State* L)
{
    IoMPayload& payload = payloadAt(L);
    payload.setString(LuaBind::Stack<QString>::get(L, 2));
    return 0;
}

int payloadBytes(lua_State* L)
{
    payloadAt(L).bytes().push();
    return 1;
}

int payloadSetBytes(lua_State* L)
{
    IoMPayload& payload = payloadAt(L);
    payload.setBytes(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

// The bytes of the table on top of the stack.
QByteArray payloadTableBytes(lua_State* L)
{
    QByteArray bytes;
    const int table = lua_gettop(L);
    luaL_checkstack(L, 2, "payload bytes");
    // Raw reads up to the raw length: no metamethod runs, so the loop ends with the table.
    const auto length = lua_istable(L, table) ? static_cast<lua_Integer>(lua_rawlen(L, table)) : 0;
    for (lua_Integer i = 1; i <= length; ++i) {
        if (lua_rawgeti(L, table, i) != LUA_TNUMBER) {
            lua_pop(L, 1);
            break;
        }
        int isInteger = 0;
        const lua_Integer value = lua_tointegerx(L, -1, &isInteger);
        if (!isInteger)
            luaL_error(L, "number has no integer representation");
        bytes.append(static_cast<char>(value & 0xFF));
        lua_pop(L, 1);
    }
    return bytes;
}

} // namespace

IoMPayload::IoMPayload(lua_State* L) : m_bytes(IoMLuaUtils::mainThread(L)), m_L(m_bytes.state()) {}

IoMPayload::~IoMPayload() = default;

std::shared_ptr<QBuffer> IoMPayload::device()
{
    if (m_type > BYTE_TABLE)
        return nullptr;
    if (m_buffer)
        return m_buffer;
    QByteArray bytes;
    if (m_type == STRING) {
        bytes = m_text.toUtf8();
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
    } else {
        m_bytes.push();
        bytes = payloadTableBytes(m_L);
        lua_pop(m_L, 1);
    }
    m_buffer = std::make_shared<QBuffer>();
    m_buffer->setData(bytes);
    return m_buffer;
}

void IoMPayload::setString(const QString& text)
{
    clear();
    m_text = text;
    m_type = STRING;
}

void IoMPayload::setBytes(const LuaBind::LuaRef& value)
{
    clear();
    if (value.isTable()) {
        m_bytes = value;
        m_type = BYTE_TABLE;
    }
}

void IoMPayload::clear()
{
    m_text.clear();
    m_bytes = LuaBind::LuaRef(m_L);
    m_buffer.reset();
    m_type = STRING;
}

void IoMPayload::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<Ptr>(api.state(), "Payload")
        .staticFunction("new", &payloadNew)
        .constant("STRING", STRING)
        .constant("BYTE_TABLE", BYTE_TABLE)
        .getter("type", &payloadType)
        .getter("string", &payloadString)
        .setter("string", &payloadSetString)
        .getter("bytes", &payloadBytes)
        .setter("bytes", &payloadSetBytes)
        .end(api);
}
