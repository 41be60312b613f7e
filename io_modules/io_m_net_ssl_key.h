// A TLS key that module scripts parse from PEM or DER data (Lua class net.SslKey), with the
// algorithm and type constants scripts pass and read back. Keys are parsed with an empty pass
// phrase, so an encrypted key is null.
#pragma once

#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QByteArray>
#include <QSslKey>

namespace LuaBind {
class Namespace;
}

class IoMNetSslKey
{
public:
    using Ptr = LuaBind::RefCountedPtr<IoMNetSslKey>;

    enum Algorithm { RSA = 0, DSA = 1, EC = 2 };
    enum KeyType { PRIVATE = 0, PUBLIC = 1 };

    explicit IoMNetSslKey(const QSslKey& key = QSslKey());
    // Algorithm 0 RSA, 1 DSA, any other EC; encoding 0 PEM, other DER; type 0 private, other
    // public.
    IoMNetSslKey(const QByteArray& data, lua_Integer algorithm, lua_Integer encoding,
                 lua_Integer type);

    const QSslKey& key() const { return m_key; }
    bool isNull() const { return m_key.isNull(); }
    // The key's own type and algorithm in the numbering of the constants (EC for any
    // algorithm other than RSA and DSA).
    KeyType type() const;
    Algorithm algorithm() const;

    static void push(lua_State* L, const QSslKey& key);
    static const QSslKey& check(lua_State* L, int index);
    // Registers SslKey into the namespace `net`.
    static void registerLuaClass(const LuaBind::Namespace& net);

private:
    QSslKey m_key;
};
