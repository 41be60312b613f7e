#include "model/cloud_connection.h"

CloudConnection::CloudConnection() = default;

CloudConnection::CloudConnection(const QByteArray& originDomain, const QString& apiDomain,
                                 const QString& userId, const QString& siteId,
                                 const QString& siteName, const QByteArray& authorization)
    : m_originDomain(originDomain), m_apiDomain(apiDomain), m_userId(userId), m_siteId(siteId),
      m_siteName(siteName), m_authorization(authorization)
{
}

CloudConnection::~CloudConnection() = default;

std::unique_ptr<CloudConnection> CloudConnection::clone() const
{
    return std::make_unique<CloudConnection>(m_originDomain, m_apiDomain, m_userId, m_siteId,
                                             m_siteName, m_authorization);
}

bool CloudConnection::operator==(const CloudConnection& other) const
{
    return m_originDomain == other.m_originDomain && m_apiDomain == other.m_apiDomain &&
           m_userId == other.m_userId && m_siteId == other.m_siteId &&
           m_siteName == other.m_siteName && m_authorization == other.m_authorization;
}
