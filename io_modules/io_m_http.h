// The HTTP requests of module scripts (Lua namespace http): the options table checked and
// turned into a request and method, the host checked against the module's network policy,
// and the request sent through the runtime's network access manager with the reply bound to a
// Response that the script follows.
#pragma once

#include "io_modules/io_m_payload.h"

#include "script/lua/lua_bind_ref.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

class IoMHttpReply;

namespace LuaBind {
class Namespace;
}

namespace IoMHttp {

struct BuiltRequest
{
    bool ok = false;
    QNetworkRequest request;
    QByteArray method;
    // Whether the options carried TLS settings of their own.
    bool ownTls = false;
};

// The translated "IO module HTTP request: ".
QString logPrefix();
// Checks the options and builds the request; each failure is logged after `prefix`.
BuiltRequest buildRequest(const LuaBind::LuaRef& options, const QString& prefix);
// Builds, checks the host and sends; the Response, or null when refused (logged).
LuaBind::RefCountedPtr<IoMHttpReply> request(const LuaBind::LuaRef& options,
                                             const IoMPayload::Ptr& payload,
                                             const LuaBind::LuaRef& callback);
// `request` with the method replaced by `method`.
LuaBind::RefCountedPtr<IoMHttpReply> requestWithMethod(const LuaBind::LuaRef& options,
                                                       const IoMPayload::Ptr& payload,
                                                       const LuaBind::LuaRef& callback,
                                                       const QByteArray& method);

// Whether `text` is an HTTP token (RFC 9110): one or more of the visible characters other
// than separators.
bool isToken(const QByteArray& text);

// Registers the namespace http with its functions and the class Response into `api`.
void registerLuaNamespace(const LuaBind::Namespace& api);

} // namespace IoMHttp
