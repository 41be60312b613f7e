#include "model/cloud_connection.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkRequest>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <mutex>

CloudConnection::CloudConnection() = default;

CloudConnection::CloudConnection(const QByteArray& originDomain, const QString& apiDomain,
                                 const QString& userId, const QString& siteId,
                                 const QString& siteName, const QByteArray& authorization)
    : m_originDomain(originDomain), m_apiDomain(apiDomain), m_userId(userId), m_siteId(siteId),
      m_siteName(siteName), m_authorization(authorization)
{
}

CloudConnection::~CloudConnection()
{
    // Unfinished replies go with the network manager; none of them may reach this object again.
    const QList<QNetworkReply*> replies = m_network.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        QObject::disconnect(reply, nullptr, this, nullptr);
}

std::unique_ptr<CloudConnection> CloudConnection::clone() const
{
    auto copy = std::make_unique<CloudConnection>(m_originDomain, m_apiDomain, m_userId, m_siteId,
                                                  m_siteName, m_authorization);
    copy->m_stallTimeout = m_stallTimeout;
    return copy;
}

int CloudConnection::configuredStallTimeout()
{
    bool ok = false;
    const int seconds =
        QSettings()
            .value(QStringLiteral("RemoteSite/StallTimeoutSeconds"), defaultStallTimeoutSeconds)
            .toInt(&ok);
    // Bounded so that a stray value neither disables the limit nor overflows the timer.
    return (ok && seconds > 0 ? std::min(seconds, 3600) : defaultStallTimeoutSeconds) * 1000;
}

bool CloudConnection::operator==(const CloudConnection& other) const
{
    return m_originDomain == other.m_originDomain && m_apiDomain == other.m_apiDomain &&
           m_userId == other.m_userId && m_siteId == other.m_siteId &&
           m_siteName == other.m_siteName && m_authorization == other.m_authorization;
}

bool CloudConnection::setOriginDomain(const QByteArray& domain)
{
    if (domain == m_originDomain)
        return false;
    setSiteId(QString());
    logout();
    m_originDomain = domain;
    emit originDomainChanged(m_originDomain);
    return true;
}

bool CloudConnection::setApiDomain(const QString& domain)
{
    if (domain == m_apiDomain)
        return false;
    m_apiDomain = domain;
    logout();
    return true;
}

void CloudConnection::setSiteId(const QString& id)
{
    if (id == m_siteId)
        return;
    m_siteId = id;
    m_siteName.clear();
    emit connectedChanged(isConnected());
    emit connectedToSiteChanged(isConnectedToSite());
    emit siteChanged(m_siteId);
}

void CloudConnection::setSite(const QString& id, const QString& name)
{
    if (id == m_siteId && name == m_siteName)
        return;
    m_siteId = id;
    m_siteName = name;
    emit connectedChanged(isConnected());
    emit connectedToSiteChanged(isConnectedToSite());
    emit siteChanged(m_siteId);
}

void CloudConnection::logout()
{
    if (m_userId.isEmpty() && m_authorization.isEmpty())
        return;
    m_authorization.clear();
    m_userId.clear();
    emit connectedChanged(false);
    emit connectedToSiteChanged(false);
}

void CloudConnection::reset()
{
    const bool hadOrigin = !m_originDomain.isEmpty();
    m_originDomain.clear();
    m_apiDomain.clear();
    m_siteId.clear();
    m_siteName.clear();
    logout();
    if (hadOrigin)
        emit originDomainChanged(m_originDomain);
}

void CloudConnection::emitConnectionState()
{
    emit connectedChanged(isConnected());
    emit connectedToSiteChanged(isConnectedToSite());
}

QString CloudConnection::errorMessage(const QJsonObject& object)
{
    QStringList details;
    const QJsonArray errors = object.value(QLatin1String("errors")).toArray();
    for (const QJsonValue& error : errors) {
        const QJsonValue detail = error.toObject().value(QLatin1String("detail"));
        if (detail.isString())
            details.append(detail.toString());
    }
    const QString joined = details.join(QLatin1String(", "));
    return joined.isEmpty() ? QStringLiteral("Connection error") : joined;
}

void CloudConnection::updateToken(const QJsonObject& object)
{
    const QJsonValue token =
        object.value(QLatin1String("meta")).toObject().value(QLatin1String("token"));
    if (token.isString())
        m_authorization = QByteArrayLiteral("Bearer ") + token.toString().toUtf8();
}

QString CloudConnection::invalidIdentifierText()
{
    return QCoreApplication::translate("CloudConnection", "Invalid identifier");
}

bool CloudConnection::pathSegment(const QString& id, QString* segment)
{
    if (id == QLatin1String(".") || id == QLatin1String(".."))
        return false;
    *segment = QString::fromLatin1(QUrl::toPercentEncoding(id));
    return true;
}

QNetworkRequest CloudConnection::makeRequest(const QString& path, const Query& query) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(m_apiDomain, QUrl::DecodedMode);
    url.setPath(path, QUrl::TolerantMode);
    if (!query.empty()) {
        QStringList items;
        for (const auto& item : query)
            items.append(QString::fromLatin1(QUrl::toPercentEncoding(item.first) + '=' +
                                             QUrl::toPercentEncoding(item.second)));
        url.setQuery(items.join(QLatin1Char('&')), QUrl::TolerantMode);
    }
    QNetworkRequest request(url);
    request.setRawHeader("Origin", QByteArrayLiteral("https://") + m_originDomain);
    request.setRawHeader("Accept", "application/vnd.api+json");
    request.setRawHeader("Accept-Version", "v1");
    request.setRawHeader("Content-Type", "application/json");
    if (!m_authorization.isEmpty())
        request.setRawHeader("Authorization", m_authorization);
    return request;
}

QNetworkReply* CloudConnection::get(const QString& path, const Query& query)
{
    return m_network.get(makeRequest(path, query));
}

QNetworkReply* CloudConnection::post(const QString& path, const QJsonObject& body)
{
    return m_network.post(makeRequest(path, {}),
                          QJsonDocument(body).toJson(QJsonDocument::Compact));
}

void CloudConnection::watchReplySize(QNetworkReply* reply)
{
    // A reply larger than any answer of the service is cut off instead of filling memory.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxReplyBytes) {
            reply->setProperty("cloudTooLarge", true);
            reply->abort();
        }
    });
}

void CloudConnection::watchReplyStall(QNetworkReply* reply, int milliseconds)
{
    if (milliseconds <= 0)
        return;
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply] {
        reply->setProperty("cloudStalled", true);
        reply->abort();
    });
    const auto alive = [timer] { timer->start(); };
    connect(reply, &QNetworkReply::uploadProgress, timer, alive);
    connect(reply, &QNetworkReply::downloadProgress, timer, alive);
    connect(reply, &QNetworkReply::metaDataChanged, timer, alive);
    connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start(milliseconds);
}

QString CloudConnection::stalledText(QNetworkReply* reply)
{
    return QCoreApplication::translate("CloudConnection", "No answer from %1")
        .arg(reply->url().host());
}

QJsonObject CloudConnection::readReplyObject(QNetworkReply* reply)
{
    if (reply->property("cloudTooLarge").toBool())
        return QJsonObject();
    const QByteArray body = reply->read(maxReplyBytes + 1);
    if (body.size() > maxReplyBytes)
        return QJsonObject();
    return QJsonDocument::fromJson(body).object();
}
