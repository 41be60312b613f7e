#include "io_modules/io_m_http_reply.h"

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_lua_utils.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_stack.h"

#include <QNetworkRequest>

#include <map>

namespace {

using ReplyPtr = IoMHttpReply::Ptr;

IoMHttpReply& replyAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMHttpReply>(L, 1);
}

template <LuaBind::LuaRef (IoMHttpReply::*read)() const> int replyReadHandler(lua_State* L)
{
    (replyAt(L).*read)().push();
    return 1;
}

template <void (IoMHttpReply::*write)(LuaBind::LuaRef)> int replyWriteHandler(lua_State* L)
{
    IoMHttpReply& reply = replyAt(L);
    (reply.*write)(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

int replyStatusCode(lua_State* L)
{
    lua_pushinteger(L, replyAt(L).statusCode());
    return 1;
}

int replyStatusMessage(lua_State* L)
{
    LuaBind::Stack<QString>::push(L, replyAt(L).statusMessage());
    return 1;
}

int replyError(lua_State* L)
{
    lua_pushinteger(L, replyAt(L).error());
    return 1;
}

QString replyTextToNul(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul >= 0 ? bytes.left(nul) : bytes);
}

// Ordered by name; a later pair of the same name replaces the earlier one.
int replyHeaders(lua_State* L)
{
    const QNetworkReply* reply = replyAt(L).reply();
    if (!reply) {
        lua_pushnil(L);
        return 1;
    }
    IoMLuaUtils::PropertyMap headers;
    for (const auto& pair : reply->rawHeaderPairs())
        headers[replyTextToNul(pair.first)] = replyTextToNul(pair.second);
    IoMLuaUtils::createPropertyTable(L, headers).push();
    return 1;
}

const std::pair<const char*, int> replyErrorConstants[] = {
    {"NO_ERROR", 0},
    {"CONNECTION_REFUSED_ERROR", 1},
    {"REMOTE_HOST_CLOSED_ERROR", 2},
    {"HOST_NOT_FOUND_ERROR", 3},
    {"TIMEOUT_ERROR", 4},
    {"OPERATION_CANCELLED_ERROR", 5},
    {"SSL_HANDSHAKE_FAILED_ERROR", 6},
    {"TEMPORARY_NETWORK_FAILURE_ERROR", 7},
    {"NETWORK_SESSION_FAILED_ERROR", 8},
    {"TOO_MANY_REDIRECTS_ERROR", 10},
    {"INSECURE_REDIRECT_ERROR", 11},
    {"UNKNOWN_NETWORK_ERROR", 99},
    {"CONTENT_ACCESS_DENIED", 201},
    {"CONTENT_OPERATION_NOT_PERMITTED_ERROR", 202},
    {"CONTENT_NOT_FOUND_ERROR", 203},
    {"AUTHENTICATION_REQUIRED_ERROR", 204},
    {"CONTENT_RE_SEND_ERROR", 205},
    {"CONTENT_CONFLICT_ERROR", 206},
    {"CONTENT_GONE_ERROR", 207},
    {"UNKNOWN_CONTENT_ERROR", 299},
    {"PROTOCOL_UNKNOWN_ERROR", 301},
    {"PROTOCOL_INVALID_OPERATION_ERROR", 302},
    {"PROTOCOL_FAILURE", 399},
    {"INTERNAL_SERVER_ERROR", 401},
    {"OPERATION_NOT_IMPLEMENTED_ERROR", 402},
    {"SERVICE_UNAVAILABLE_ERROR", 403},
    {"UNKNOWN_SERVER_ERROR", 499},
};

} // namespace

IoMHttpReply::IoMHttpReply(lua_State* L)
    : IoMStream(IoMLuaUtils::mainThread(L)), m_finishedHandler(luaState()),
      m_errorHandler(luaState()), m_downloadProgressHandler(luaState()),
      m_uploadProgressHandler(luaState()), m_callback(luaState())
{
}

IoMHttpReply::~IoMHttpReply()
{
    if (QNetworkReply* network = m_reply.data()) {
        setDevice(nullptr);
        network->deleteLater();
    }
    if (m_buffer)
        m_buffer->close();
}

void IoMHttpReply::setReply(QNetworkReply* reply)
{
    setDevice(reply);
}

QNetworkReply* IoMHttpReply::reply() const
{
    return m_reply.data();
}

void IoMHttpReply::setCallback(const LuaBind::LuaRef& callback)
{
    m_callback = callback;
}

void IoMHttpReply::setPayload(const IoMPayload::Ptr& payload, std::shared_ptr<QBuffer> buffer)
{
    m_payload = payload;
    m_buffer = std::move(buffer);
}

void IoMHttpReply::setDoneCallback(DoneCallback done)
{
    m_done = std::move(done);
}

bool IoMHttpReply::belongsTo(lua_State* L) const
{
    lua_State* main = IoMLuaUtils::mainThread(L);
    for (const LuaBind::LuaRef* ref :
         {&m_finishedHandler, &m_errorHandler, &m_downloadProgressHandler, &m_uploadProgressHandler,
          &m_callback})
        if (ref->state() && IoMLuaUtils::mainThread(ref->state()) == main)
            return true;
    return false;
}

void IoMHttpReply::setFinishedHandler(LuaBind::LuaRef handler)
{
    m_finishedHandler = std::move(handler);
}

void IoMHttpReply::setErrorHandler(LuaBind::LuaRef handler)
{
    m_errorHandler = std::move(handler);
}

void IoMHttpReply::setDownloadProgressHandler(LuaBind::LuaRef handler)
{
    m_downloadProgressHandler = std::move(handler);
}

void IoMHttpReply::setUploadProgressHandler(LuaBind::LuaRef handler)
{
    m_uploadProgressHandler = std::move(handler);
}

int IoMHttpReply::statusCode() const
{
    const QNetworkReply* network = reply();
    return network ? network->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QString IoMHttpReply::statusMessage() const
{
    const QNetworkReply* network = reply();
    return network
               ? replyTextToNul(
                     network->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray())
               : QString();
}

int IoMHttpReply::error() const
{
    const QNetworkReply* network = reply();
    return network ? static_cast<int>(network->error()) : 0;
}

void IoMHttpReply::connectDevice(QIODevice* device)
{
    auto* network = qobject_cast<QNetworkReply*>(device);
    if (!network)
        return;
    m_reply = network;
    // A reply deleted with its manager leaves the Response without a device.
    m_connections[4] = connect(network, &QObject::destroyed, this, [this] { setDevice(nullptr); });
    m_connections[0] = connect(network, &QNetworkReply::finished, this, &IoMHttpReply::onFinished);
    m_connections[1] =
        connect(network, &QNetworkReply::errorOccurred, this, &IoMHttpReply::onError);
    m_connections[2] =
        connect(network, &QNetworkReply::downloadProgress, this, &IoMHttpReply::onDownloadProgress);
    m_connections[3] =
        connect(network, &QNetworkReply::uploadProgress, this, &IoMHttpReply::onUploadProgress);
}

void IoMHttpReply::disconnectDevice(QIODevice* device)
{
    if (!device || device != m_reply.data())
        return;
    for (QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_reply = nullptr;
}

void IoMHttpReply::onFinished()
{
    const Ptr self(this);
    callLuaHandler(m_finishedHandler, QStringLiteral("Response finished handler"), self);
    callLuaHandler(m_callback, QStringLiteral("Response callback"), self);
    if (m_buffer)
        m_buffer->close();
    notifyDone();
}

void IoMHttpReply::onError(QNetworkReply::NetworkError code)
{
    const Ptr self(this);
    callLuaHandler(m_errorHandler, QStringLiteral("Response error handler"), self,
                   static_cast<lua_Integer>(code));
    notifyDone();
}

void IoMHttpReply::onDownloadProgress(qint64 received, qint64 total)
{
    const Ptr self(this);
    callLuaHandler(m_downloadProgressHandler, QStringLiteral("Response download progress handler"),
                   self, static_cast<lua_Integer>(received), static_cast<lua_Integer>(total));
}

void IoMHttpReply::onUploadProgress(qint64 sent, qint64 total)
{
    const Ptr self(this);
    callLuaHandler(m_uploadProgressHandler, QStringLiteral("Response upload progress handler"),
                   self, static_cast<lua_Integer>(sent), static_cast<lua_Integer>(total));
}

// The notice may release the last count: nothing of the Response is touched after it.
void IoMHttpReply::notifyDone()
{
    if (!m_done || m_isDone)
        return;
    m_isDone = true;
    const DoneCallback done = m_done;
    done(this);
}

void IoMHttpReply::registerLuaClass(const LuaBind::Namespace& http)
{
    LuaBind::Class<Ptr> response(http.state(), "Response", "http.Response");
    response.base<LuaBind::RefCountedPtr<IoMStream>>()
        .getter("finished_handler", &replyReadHandler<&IoMHttpReply::finishedHandler>)
        .setter("finished_handler", &replyWriteHandler<&IoMHttpReply::setFinishedHandler>)
        .getter("error_handler", &replyReadHandler<&IoMHttpReply::errorHandler>)
        .setter("error_handler", &replyWriteHandler<&IoMHttpReply::setErrorHandler>)
        .getter("download_progress_handler",
                &replyReadHandler<&IoMHttpReply::downloadProgressHandler>)
        .setter("download_progress_handler",
                &replyWriteHandler<&IoMHttpReply::setDownloadProgressHandler>)
        .getter("upload_progress_handler", &replyReadHandler<&IoMHttpReply::uploadProgressHandler>)
        .setter("upload_progress_handler",
                &replyWriteHandler<&IoMHttpReply::setUploadProgressHandler>)
        .getter("status_code", &replyStatusCode)
        .getter("status_message", &replyStatusMessage)
        .getter("error", &replyError)
        .getter("headers", &replyHeaders);
    for (const auto& [name, value] : replyErrorConstants)
        response.constant(name, value);
    response.end(http);
}
