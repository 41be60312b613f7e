#include "io_modules/io_m_http.h"

#include "io_modules/io_m_http_context.h"
#include "io_modules/io_m_http_reply.h"
#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_net_ssl_configuration.h"
#include "io_modules/io_m_network_policy.h"
#include "io_modules/io_m_state_record.h"
#include "io_modules/io_modules_api.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include "zelkor_core/logging.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QUrl>

namespace IoMHttp {

namespace {

void logHttpFailure(const QString& text)
{
    gDebugLog(5, 2, "%s", text.toUtf8().constData());
}

QString httpText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// UTF-8 up to the first NUL.
QByteArray httpBytesToNul(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return bytes;
}

// The URL of the options, or an error text.
bool httpUrlOf(const IoMLuaUtils::PropertyMap& map, QUrl& url, QString& error)
{
    const auto hostname = map.find(QStringLiteral("hostname"));
    if (hostname == map.end()) {
        error = httpText("No host specified for HTTP request");
        return false;
    }
    url.setHost(hostname->second.toString(), QUrl::StrictMode);
    const auto protocol = map.find(QStringLiteral("protocol"));
    if (protocol == map.end()) {
        url.setScheme(QStringLiteral("http"));
    } else {
        static const QRegularExpression letters(QStringLiteral("^[A-Za-z]+$"));
        const QString scheme = protocol->second.toString();
        if (!letters.match(scheme).hasMatch()) {
            error = httpText("Invalid protocol: ") + scheme;
            return false;
        }
        url.setScheme(scheme.toLower());
    }
    const auto path = map.find(QStringLiteral("path"));
    if (path != map.end())
        url.setPath(path->second.toString(), QUrl::StrictMode);
    const auto query = map.find(QStringLiteral("query"));
    if (query != map.end())
        url.setQuery(query->second.toString(), QUrl::StrictMode);
    const auto port = map.find(QStringLiteral("port"));
    if (port != map.end())
        url.setPort(port->second.toInt());
    if (!url.isValid()) {
        error = httpText("Invalid url: ") + url.toString();
        return false;
    }
    return true;
}

// Header names must be tokens and values free of CR, LF and NUL, so a script cannot inject
// headers or a second request.
bool httpSetHeaders(const QVariant& value, QNetworkRequest& request, QString& error)
{
    if (value.userType() != qMetaTypeId<IoMLuaUtils::PropertyMap>())
        return true;
    for (const auto& [name, headerValue] : value.value<IoMLuaUtils::PropertyMap>()) {
        const QByteArray nameBytes = name.toUtf8();
        const QByteArray valueBytes = headerValue.toString().toUtf8();
        if (!isToken(nameBytes) || valueBytes.contains('\r') || valueBytes.contains('\n') ||
            valueBytes.contains('\0')) {
            error = httpText("Invalid header: ") + name;
            return false;
        }
        request.setRawHeader(nameBytes, valueBytes);
    }
    return true;
}

// `ssl_configuration` read from the options table itself: a script object is left out of
// the property map.
bool httpSetSslConfiguration(const LuaBind::LuaRef& options, QNetworkRequest& request)
{
    bool set = false;
    if (!options.isTable())
        return set;
    lua_State* L = options.state();
    options.push();
    lua_getfield(L, -1, "ssl_configuration");
    if (!lua_isnil(L, -1)) {
        const QSslConfiguration* configuration = IoMNetSslConfiguration::test(L, -1);
        if (!configuration)
            IoMLuaUtils::raiseTypeError(L, -1, "SslConfiguration");
        request.setSslConfiguration(*configuration);
        set = true;
    }
    lua_pop(L, 2);
    return set;
}

} // namespace

QString logPrefix()
{
    return httpText("IO module HTTP request: ");
}

bool isToken(const QByteArray& text)
{
    static const QByteArray separators("\"(),/:;<=>?@[\\]{}");
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 32 || byte >= 127 || separators.contains(c))
            return false;
    }
    return true;
}

BuiltRequest buildRequest(const LuaBind::LuaRef& options, const QString& prefix)
{
    using namespace IoMLuaUtils;
    BuiltRequest built;
    const PropertyMap map =
        createPropertyMap(options, NumberValue | StringValue | TableValue, prefix, true);
    QUrl url;
    QString error;
    if (httpUrlOf(map, url, error)) {
        built.request.setUrl(url);
        const auto method = map.find(QStringLiteral("method"));
        built.method =
            method == map.end() ? QByteArray("GET") : httpBytesToNul(method->second.toString());
        if (!isToken(built.method))
            error = httpText("Invalid method: ") + QString::fromUtf8(built.method);
    }
    const auto headers = map.find(QStringLiteral("headers"));
    if (error.isEmpty() && headers != map.end())
        httpSetHeaders(headers->second, built.request, error);
    if (!error.isEmpty()) {
        logHttpFailure(prefix + error);
        return built;
    }
    built.ownTls = httpSetSslConfiguration(options, built.request);
    built.ok = true;
    return built;
}

} // namespace IoMHttp

namespace IoMHttp {

namespace {

using ReplyPtr = LuaBind::RefCountedPtr<IoMHttpReply>;

void logHttpTerse(const QString& text)
{
    gDebugLog(5, 1, "%s", text.toUtf8().constData());
}

// Whether the module of `L` may reach the request's host; the refusal is logged.
bool httpHostAllowed(lua_State* L, const QNetworkRequest& request, const QString& prefix)
{
    const QString host = request.url().host();
    const IoMStateRecord* record = IoMStateRecord::of(L);
    IoMNetworkPolicy* policy = IoM::networkPolicy();
    if (record && policy && policy->allows(record->moduleId, host))
        return true;
    logHttpFailure(prefix + IoMNetworkPolicy::refusalText(host));
    return false;
}

// The payload argument at `index`: a Payload or an explicit nil.
IoMPayload::Ptr httpPayloadArgument(lua_State* L, int index)
{
    if (lua_isnil(L, index))
        return IoMPayload::Ptr();
    if (lua_isnone(L, index))
        LuaBind::Detail::objectTypeError(L, index, "Payload");
    return IoMPayload::Ptr(LuaBind::checkObject<IoMPayload>(L, index));
}

void httpPushReply(lua_State* L, const ReplyPtr& reply)
{
    if (reply)
        LuaBind::push(L, reply);
    else
        lua_pushnil(L);
}

int httpRequest(lua_State* L)
{
    const IoMPayload::Ptr payload = httpPayloadArgument(L, 2);
    httpPushReply(
        L, request(LuaBind::LuaRef::fromStack(L, 1), payload, LuaBind::LuaRef::fromStack(L, 3)));
    return 1;
}

// get and del/delete: (options, callback); put and post: (options, payload, callback).
template <const char* method, bool withPayload> int httpShortcut(lua_State* L)
{
    const IoMPayload::Ptr payload = withPayload ? httpPayloadArgument(L, 2) : IoMPayload::Ptr();
    httpPushReply(L, requestWithMethod(LuaBind::LuaRef::fromStack(L, 1), payload,
                                       LuaBind::LuaRef::fromStack(L, withPayload ? 3 : 2),
                                       QByteArray(method)));
    return 1;
}

const char httpGetMethod[] = "GET";
const char httpPutMethod[] = "PUT";
const char httpPostMethod[] = "POST";
const char httpDeleteMethod[] = "DELETE";

ReplyPtr httpSend(const LuaBind::LuaRef& options, const IoMPayload::Ptr& payload,
                  const LuaBind::LuaRef& callback, const QByteArray* fixedMethod)
{
    const QString prefix = logPrefix();
    BuiltRequest built = buildRequest(options, prefix);
    if (!built.ok)
        return ReplyPtr();
    if (fixedMethod)
        built.method = *fixedMethod;
    lua_State* L = options.state();
    IoMHttpContext* http = IoM::httpContext();
    if (!httpHostAllowed(L, built.request, prefix) || !http)
        return ReplyPtr();
    const ReplyPtr reply(new IoMHttpReply(L));
    std::shared_ptr<QBuffer> buffer;
    if (payload) {
        buffer = payload->device();
        // A buffer that another pending request opened serves this one too.
        if (!buffer || (!buffer->isOpen() && !buffer->open(QIODevice::ReadOnly))) {
            logHttpTerse(prefix + httpText("Failed to read the payload (this shouldn't happen)") +
                         QLatin1Char('\n'));
            return ReplyPtr();
        }
        reply->setPayload(payload, buffer);
    }
    reply->setCallback(callback);
    const std::weak_ptr<IoMHttpContext::Pending> pending = http->pending();
    reply->setDoneCallback([pending](IoMHttpReply* done) {
        if (const auto set = pending.lock())
            set->erase(done);
    });
    http->pending()->emplace(reply.get(), reply);
    // Redirects reach the script as they are.
    built.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                               QNetworkRequest::ManualRedirectPolicy);
    const QSslConfiguration tls = built.request.sslConfiguration();
    QNetworkAccessManager* manager = http->manager(built.ownTls ? &tls : nullptr);
    reply->setReply(manager->sendCustomRequest(built.request, built.method, buffer.get()));
    return reply;
}

} // namespace

ReplyPtr request(const LuaBind::LuaRef& options, const IoMPayload::Ptr& payload,
                 const LuaBind::LuaRef& callback)
{
    return httpSend(options, payload, callback, nullptr);
}

ReplyPtr requestWithMethod(const LuaBind::LuaRef& options, const IoMPayload::Ptr& payload,
                           const LuaBind::LuaRef& callback, const QByteArray& method)
{
    return httpSend(options, payload, callback, &method);
}

void registerLuaNamespace(const LuaBind::Namespace& api)
{
    const LuaBind::Namespace http = api.beginNamespace("http");
    http.rawFunction("request", &httpRequest)
        .rawFunction("get", &httpShortcut<httpGetMethod, false>)
        .rawFunction("put", &httpShortcut<httpPutMethod, true>)
        .rawFunction("post", &httpShortcut<httpPostMethod, true>)
        .rawFunction("del", &httpShortcut<httpDeleteMethod, false>)
        .rawFunction("delete", &httpShortcut<httpDeleteMethod, false>);
    IoMHttpReply::registerLuaClass(http);
}

} // namespace IoMHttp
