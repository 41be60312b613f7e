// The HTTP service of the IO-module runtime: the network access manager that module requests
// go out through (made on the runtime thread with the context) and the set of Responses whose
// exchange has not ended, each held by one count until its completion notice. A manager keeps
// its connections to a host open for reuse whatever TLS settings a later request brings, so
// requests with TLS settings of their own go through a manager kept for equal settings.
#pragma once

#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <lua.hpp>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class IoMHttpReply;
class QNetworkAccessManager;
class QObject;
class QSslConfiguration;

class IoMHttpContext
{
public:
    using Pending = std::unordered_map<const IoMHttpReply*, LuaBind::RefCountedPtr<IoMHttpReply>>;

    IoMHttpContext();
    // The pending Responses go first, then the manager with its replies.
    ~IoMHttpContext();
    IoMHttpContext(const IoMHttpContext&) = delete;
    IoMHttpContext& operator=(const IoMHttpContext&) = delete;

    QNetworkAccessManager* manager() const;
    // The manager for requests with `configuration`, one for each configuration; the default
    // one for null. Beyond maxTlsManagers the least recently used idle manager is dropped.
    QNetworkAccessManager* manager(const QSslConfiguration* configuration);
    static constexpr int maxTlsManagers = 8;
    const std::shared_ptr<Pending>& pending() const { return m_pending; }
    // Lets go every pending Response that belongs to `L`.
    void dropRepliesOf(lua_State* L);

private:
    std::unique_ptr<QObject> m_owned;
    std::shared_ptr<Pending> m_pending;
    struct TlsManager;
    std::vector<std::unique_ptr<TlsManager>> m_tlsManagers;
};
