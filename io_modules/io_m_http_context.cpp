#include "io_modules/io_m_http_context.h"

#include "io_modules/io_m_http_reply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

#include <vector>

struct IoMHttpContext::TlsManager
{
    QSslConfiguration configuration;
    QNetworkAccessManager manager;
};

IoMHttpContext::IoMHttpContext()
    : m_owned(std::make_unique<QNetworkAccessManager>()), m_pending(std::make_shared<Pending>())
{
}

IoMHttpContext::~IoMHttpContext()
{
    // Erased one by one: a Response's destructor may not reach into a half-cleared map.
    while (!m_pending->empty()) {
        const LuaBind::RefCountedPtr<IoMHttpReply> held = m_pending->begin()->second;
        m_pending->erase(m_pending->begin());
    }
    m_tlsManagers.clear();
    m_owned.reset();
}

QNetworkAccessManager* IoMHttpContext::manager() const
{
    return static_cast<QNetworkAccessManager*>(m_owned.get());
}

QNetworkAccessManager* IoMHttpContext::manager(const QSslConfiguration* configuration)
{
    if (!configuration)
        return manager();
    // Kept in the order of their last use, the latest last.
    for (auto it = m_tlsManagers.begin(); it != m_tlsManagers.end(); ++it) {
        if ((*it)->configuration == *configuration) {
            std::unique_ptr<TlsManager> used = std::move(*it);
            m_tlsManagers.erase(it);
            m_tlsManagers.push_back(std::move(used));
            return &m_tlsManagers.back()->manager;
        }
    }
    // Every configuration has a manager of its own, so no connection made under one serves a
    // request under another. Beyond the bound an idle manager goes, the least recently used.
    if (static_cast<int>(m_tlsManagers.size()) >= maxTlsManagers) {
        for (auto it = m_tlsManagers.begin(); it != m_tlsManagers.end(); ++it) {
            if ((*it)->manager.findChildren<QNetworkReply*>().isEmpty()) {
                m_tlsManagers.erase(it);
                break;
            }
        }
    }
    m_tlsManagers.push_back(std::make_unique<TlsManager>());
    m_tlsManagers.back()->configuration = *configuration;
    return &m_tlsManagers.back()->manager;
}

void IoMHttpContext::dropRepliesOf(lua_State* L)
{
    std::vector<LuaBind::RefCountedPtr<IoMHttpReply>> dropped;
    for (auto it = m_pending->begin(); it != m_pending->end();) {
        if (it->second->belongsTo(L)) {
            dropped.push_back(it->second);
            it = m_pending->erase(it);
        } else {
            ++it;
        }
    }
}
