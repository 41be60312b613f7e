// The body of an HTTP request that module scripts describe (Lua class Payload): a text or a
// table of bytes. The bytes become a buffer at the first request that sends them, and that
// buffer serves every later request until the payload changes.
#pragma once

#include "script/lua/lua_bind_ref.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QBuffer>
#include <QString>

#include <cstdint>
#include <memory>

namespace LuaBind {
class Namespace;
}

class IoMPayload
{
public:
    using Ptr = LuaBind::RefCountedPtr<IoMPayload>;

    enum Type : std::uint8_t {
        STRING = 0,
        BYTE_TABLE = 1,
    };

    explicit IoMPayload(lua_State* L);
    ~IoMPayload();
    IoMPayload(const IoMPayload&) = delete;
    IoMPayload& operator=(const IoMPayload&) = delete;

    Type type() const { return m_type; }
    const QString& text() const { return m_text; }
    const LuaBind::LuaRef& bytes() const { return m_bytes; }

    // The payload's buffer, built on first use from the text (UTF-8 up to its first NUL) or
    // from the byte table as it reads now (elements 1, 2, ... up to the first that is not a
    // number, each cut to its low 8 bits); null for an unknown type. A byte table element
    // with a fractional part raises a script error. A request that sends the buffer keeps its
    // own count of it, so changing the payload meanwhile leaves the bytes in flight alone.
    std::shared_ptr<QBuffer> device();
    void setString(const QString& text);
    // A table is kept by reference; any other value leaves the payload cleared.
    void setBytes(const LuaBind::LuaRef& value);
    void clear();

    // Registers Payload into the namespace `api`.
    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    Type m_type = STRING;
    std::shared_ptr<QBuffer> m_buffer;
    QString m_text;
    LuaBind::LuaRef m_bytes;
    lua_State* m_L;
};
