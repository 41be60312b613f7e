// A TLS certificate that module scripts parse from PEM or DER data (Lua class
// net.SslCertificate). Data that does not parse gives a null certificate; nothing here connects.
// Scripts and the program share it through a reference-counted pointer.
#pragma once

#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QByteArray>
#include <QSslCertificate>

namespace LuaBind {
class Namespace;
}

class IoMNetSslCertificate
{
public:
    using Ptr = LuaBind::RefCountedPtr<IoMNetSslCertificate>;

    explicit IoMNetSslCertificate(const QSslCertificate& certificate = QSslCertificate());
    // Encoding 0 parses PEM, any other value DER; every byte of `data` counts.
    IoMNetSslCertificate(const QByteArray& data, lua_Integer encoding);

    const QSslCertificate& certificate() const { return m_certificate; }
    bool isNull() const { return m_certificate.isNull(); }

    // Pushes a new script object holding a copy of `certificate`.
    static void push(lua_State* L, const QSslCertificate& certificate);
    // The certificate of the SslCertificate object at `index`; raises the argument error for
    // any other value.
    static const QSslCertificate& check(lua_State* L, int index);
    // Registers SslCertificate into the namespace `net`.
    static void registerLuaClass(const LuaBind::Namespace& net);

private:
    QSslCertificate m_certificate;
};
