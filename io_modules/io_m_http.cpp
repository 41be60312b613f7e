#include "io_modules/io_m_http.h"

#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_net_ssl_configuration.h"

#include "zelkor_core/logging.h"

#include <QCoreApplication>
#include <QRegularExpression>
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
void httpSetSslConfiguration(const LuaBind::LuaRef& options, QNetworkRequest& request)
{
    if (!options.isTable())
        return;
    lua_State* L = options.state();
    options.push();
    lua_getfield(L, -1, "ssl_configuration");
    if (!lua_isnil(L, -1)) {
        const QSslConfiguration* configuration = IoMNetSslConfiguration::test(L, -1);
        if (!configuration) {
            const char* got = luaL_getmetafield(L, -1, "__name") == LUA_TSTRING
                                  ? lua_tostring(L, -1)
                                  : luaL_typename(L, -1);
            luaL_error(L, "%s expected, got %s", "SslConfiguration", got);
        }
        request.setSslConfiguration(*configuration);
    }
    lua_pop(L, 2);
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
    httpSetSslConfiguration(options, built.request);
    built.ok = true;
    return built;
}

} // namespace IoMHttp
