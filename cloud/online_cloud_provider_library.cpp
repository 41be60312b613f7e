#include "cloud/online_cloud_provider_library.h"

#include "cloud/cloud_provider_library_service.h"

#include "appengine/tovik_app_engine.h"
#include "fixture_library/online_fixture_library.h"
#include "protocols/network_scope.h"
#include "zelkor_core/versioned_settings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

const QString entityTagKey = QStringLiteral("/cloud_providers.json");

QString settingText(const char* key)
{
    return VersionedSettings::instance()->value(QLatin1String(key), QString(), true).toString();
}

// A member that is missing or not a string reads as null.
QString stringMember(const QJsonObject& object, const char* name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? value.toString() : QString();
}

} // namespace

OnlineCloudProviderLibrary::OnlineCloudProviderLibrary(const QString& downloadFolder,
                                                       const QNetworkProxy* proxy)
    : m_downloadFolder(downloadFolder),
      m_cacheFile(downloadFolder + QStringLiteral("/cloud_providers.json")),
      m_networkAccessManager(nullptr)
{
    reload();
    m_networkAccessManager = new QNetworkAccessManager(this);
    if (proxy)
        m_networkAccessManager->setProxy(*proxy);

    const QString entityTag =
        QFile::exists(m_cacheFile)
            ? VersionedSettings::instance()->value(entityTagKey, QVariant(), true).toString()
            : QString();
    const QUrl base = OnlineFixtureLibrary::usableBaseUrl(OnlineFixtureLibrary::baseUrlSetting());
    if (base.isEmpty())
        return;
    if (!NetworkScope::allowsHost(base.host())) {
        qDebug().noquote() << QStringLiteral("Portal list not requested: the network is confined "
                                             "to loopback (") +
                                  base.toString() + QLatin1Char(')');
        return;
    }
    QUrl url = base;
    url.setPath(QStringLiteral("/cloud_providers.json"));
    QNetworkRequest request(url);
    request.setRawHeader("If-None-Match", entityTag.toLatin1());
    // Each redirect is checked before it is followed (see isAllowedRedirect, and the network
    // scope for its host); a refused one ends the reply without contacting the target.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = m_networkAccessManager->get(request);
    // The reply already names the target when it reports a redirect: the hop's source is kept here.
    connect(reply, &QNetworkReply::redirected, reply,
            [reply, from = url](const QUrl& target) mutable {
                if (isAllowedRedirect(from, target) && NetworkScope::allowsHost(target.host())) {
                    from = target;
                    emit reply->redirectAllowed();
                    return;
                }
                qDebug().noquote()
                    << QStringLiteral("Portal list redirect refused: ") + target.toString();
                QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
            });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxListBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onDownloaded(reply); });
}

OnlineCloudProviderLibrary::~OnlineCloudProviderLibrary() = default;

bool OnlineCloudProviderLibrary::isAllowedRedirect(const QUrl& from, const QUrl& to)
{
    const bool lessSafe =
        from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https");
    return !lessSafe && !OnlineFixtureLibrary::usableBaseUrl(to.toString()).isEmpty();
}

QString OnlineCloudProviderLibrary::defaultPortalOrigin()
{
    return settingText("Cloud/DefaultPortalOrigin");
}

QString OnlineCloudProviderLibrary::defaultApiDomain()
{
    return settingText("Cloud/DefaultApiDomain");
}

QString OnlineCloudProviderLibrary::demoPortalOrigin()
{
    return settingText("Cloud/DemoPortalOrigin");
}

QString OnlineCloudProviderLibrary::demoApiDomain()
{
    return settingText("Cloud/DemoApiDomain");
}

void OnlineCloudProviderLibrary::reload()
{
    m_providers.clear();
    QFile cache(m_cacheFile);
    if (cache.exists() && cache.open(QIODevice::ReadOnly)) {
        const QJsonArray entries = QJsonDocument::fromJson(cache.readAll()).array();
        m_providers.reserve(std::size_t(entries.size()) + 2);
        for (const QJsonValue& entry : entries) {
            const QJsonObject object = entry.toObject();
            CloudProvider provider{stringMember(object, "origin"),
                                   stringMember(object, "apiDomain"), stringMember(object, "name")};
            if (!provider.origin.isEmpty())
                m_providers.push_back(std::move(provider));
        }
    }
    const QString defaultOrigin = defaultPortalOrigin();
    if (!defaultOrigin.isEmpty())
        m_providers.push_back({defaultOrigin, QString(), QStringLiteral("Veloran Cloud")});
    const QString demoOrigin = demoPortalOrigin();
    if (!demoOrigin.isEmpty())
        m_providers.push_back(
            {demoOrigin, demoApiDomain(), QStringLiteral("Veloran Cloud (Demo)")});
    // The first entry of an origin is the one found, so a downloaded entry wins over a built-in.
    m_byOrigin.clear();
    m_byOrigin.reserve(int(m_providers.size()));
    for (std::size_t at = 0; at < m_providers.size(); ++at)
        if (!m_byOrigin.contains(m_providers[at].origin))
            m_byOrigin.insert(m_providers[at].origin, at);
}

void OnlineCloudProviderLibrary::onDownloaded(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        return;
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return;
    if (!reply->isOpen() || !reply->isReadable())
        return;
    const QByteArray body = reply->readAll();
    if (body.size() > maxListBytes)
        return;
    QDir().mkpath(m_downloadFolder);
    QFile cache(m_cacheFile);
    if (!cache.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const bool written = cache.write(body) == body.size();
    cache.close();
    if (!written)
        return;
    const QByteArray rawTag = reply->rawHeader("ETag");
    QString tag = QString::fromLatin1(rawTag.constData(),
                                      int(qstrnlen(rawTag.constData(), uint(rawTag.size()))));
    tag.remove(QStringLiteral("-gzip"));
    VersionedSettings::instance()->setValue(entityTagKey, tag);
    reload();
}

const CloudProvider* OnlineCloudProviderLibrary::find(const QString& origin) const
{
    const auto found = m_byOrigin.constFind(origin);
    return found == m_byOrigin.constEnd() ? nullptr : &m_providers[found.value()];
}

bool OnlineCloudProviderLibrary::hasProvider(const QString& origin) const
{
    return find(origin) != nullptr;
}

QString OnlineCloudProviderLibrary::providerName(const QString& origin) const
{
    const CloudProvider* provider = find(origin);
    if (!provider)
        return QString();
    return provider->name.isNull() ? provider->origin : provider->name;
}

QString OnlineCloudProviderLibrary::apiDomain(const QString& origin) const
{
    const CloudProvider* provider = find(origin);
    if (!provider)
        return QString();
    return provider->apiDomain.isNull() ? defaultApiDomain() : provider->apiDomain;
}

QString OnlineCloudProviderLibrary::originForName(const QString& name) const
{
    if (name.isEmpty())
        return QStringLiteral("");
    for (const CloudProvider& provider : m_providers)
        if (provider.name == name)
            return provider.origin;
    return name;
}

OnlineCloudProviderLibrary* engineCloudProviderLibrary(const TovikAppEngine& engine)
{
    auto* service =
        engine.serviceAs<CloudProviderLibraryService>(CloudProviderLibraryService::member);
    return service ? &service->library() : nullptr;
}
