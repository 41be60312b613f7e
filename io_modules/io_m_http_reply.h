// The Response of an HTTP request of a module script (Lua class http.Response, a Stream): the
// network reply is its stream device, and the reply's finished, error and progress signals call
// the script's handlers and the request's callback. Once finished or failed it tells the
// runtime (the completion notice), which lets it go from the pending set. Runtime thread only.
#pragma once

#include "io_modules/io_m_payload.h"
#include "io_modules/io_m_stream.h"

#include "script/lua/lua_bind_ref.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QNetworkReply>
#include <QPointer>

#include <functional>
#include <memory>

namespace LuaBind {
class Namespace;
}

class IoMHttpReply : public IoMStream
{
public:
    using Ptr = LuaBind::RefCountedPtr<IoMHttpReply>;
    using DoneCallback = std::function<void(IoMHttpReply*)>;

    explicit IoMHttpReply(lua_State* L);
    // Schedules the network reply for deletion and closes the payload's buffer.
    ~IoMHttpReply() override;

    // Attaches the network reply as the stream device.
    void setReply(QNetworkReply* reply);
    QNetworkReply* reply() const;
    void setCallback(const LuaBind::LuaRef& callback);
    // Keeps the payload and the buffer sent from it for the life of the Response.
    void setPayload(const IoMPayload::Ptr& payload, std::shared_ptr<QBuffer> buffer);
    void setDoneCallback(DoneCallback done);
    // Whether any of the Response's five references lives in `L`.
    bool belongsTo(lua_State* L) const;

    LuaBind::LuaRef finishedHandler() const { return m_finishedHandler; }
    LuaBind::LuaRef errorHandler() const { return m_errorHandler; }
    LuaBind::LuaRef downloadProgressHandler() const { return m_downloadProgressHandler; }
    LuaBind::LuaRef uploadProgressHandler() const { return m_uploadProgressHandler; }
    void setFinishedHandler(LuaBind::LuaRef handler);
    void setErrorHandler(LuaBind::LuaRef handler);
    void setDownloadProgressHandler(LuaBind::LuaRef handler);
    void setUploadProgressHandler(LuaBind::LuaRef handler);

    // 0 without a reply or without the attribute.
    int statusCode() const;
    // UTF-8 up to its first NUL; "" without a reply.
    QString statusMessage() const;
    int error() const;

    // The class Response into the namespace `http` (Stream must be registered before).
    static void registerLuaClass(const LuaBind::Namespace& http);

protected:
    void connectDevice(QIODevice* device) override;
    void disconnectDevice(QIODevice* device) override;

private:
    void onFinished();
    void onError(QNetworkReply::NetworkError code);
    void onDownloadProgress(qint64 received, qint64 total);
    void onUploadProgress(qint64 sent, qint64 total);
    void notifyDone();

    LuaBind::LuaRef m_finishedHandler;
    LuaBind::LuaRef m_errorHandler;
    LuaBind::LuaRef m_downloadProgressHandler;
    LuaBind::LuaRef m_uploadProgressHandler;
    LuaBind::LuaRef m_callback;
    DoneCallback m_done;
    bool m_isDone = false;
    IoMPayload::Ptr m_payload;
    std::shared_ptr<QBuffer> m_buffer;
    // The manager owns the reply; it may go first when the runtime stops.
    QPointer<QNetworkReply> m_reply;
    QMetaObject::Connection m_connections[5];
};
