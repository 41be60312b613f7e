// The remote-site portals a project can connect to: the list last downloaded from the maker's
// web server (kept in "<downloadFolder>/cloud_providers.json" between runs), then the two
// built-in portals, so a downloaded entry overrides a built-in one with the same origin. The
// built-ins' hosts come from the settings "Cloud/DefaultPortalOrigin", "Cloud/DefaultApiDomain",
// "Cloud/DemoPortalOrigin" and "Cloud/DemoApiDomain" (a built-in without origin is left out).
// The constructor asks once, conditionally by entity tag, for a newer list at the online fixture
// library's base address (https, or http on loopback; nothing while it is empty or the network
// scope does not allow its host; redirects only as isAllowedRedirect and the scope permit) and
// replaces the list silently when one arrives. The application engine owns the one library
// (member 30); the remote-site dialogs look portals up. Main thread only.
#pragma once

#include "cloud/cloud_provider.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <vector>

class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;
class QUrl;
class TovikAppEngine;

class OnlineCloudProviderLibrary : public QObject
{
public:
    // The largest list accepted from the server; a longer answer is dropped.
    static constexpr qint64 maxListBytes = 16 * 1024 * 1024;

    OnlineCloudProviderLibrary(const QString& downloadFolder, const QNetworkProxy* proxy);
    ~OnlineCloudProviderLibrary() override;

    bool hasProvider(const QString& origin) const;
    // The entry's name, or its origin when it has none; null for an unknown origin.
    QString providerName(const QString& origin) const;
    // The entry's API domain, or the default API domain when it has none; null for an unknown
    // origin.
    QString apiDomain(const QString& origin) const;
    // Empty for an empty name; the origin of the first entry of that name, else the name.
    QString originForName(const QString& name) const;

    const std::vector<CloudProvider>& providers() const { return m_providers; }

    // Whether a redirect of the download may be followed: never from https to anything else, and
    // only to an address the list may come from (https, or http on a loopback host).
    static bool isAllowedRedirect(const QUrl& from, const QUrl& to);

    // The settings of the built-in portals.
    static QString defaultPortalOrigin();
    static QString defaultApiDomain();
    static QString demoPortalOrigin();
    static QString demoApiDomain();

private:
    void reload();
    void onDownloaded(QNetworkReply* reply);
    const CloudProvider* find(const QString& origin) const;

    QString m_downloadFolder;
    QString m_cacheFile;
    std::vector<CloudProvider> m_providers;
    // Each origin's first entry in m_providers, for the lookups.
    QHash<QString, std::size_t> m_byOrigin;
    QNetworkAccessManager* m_networkAccessManager;
};

// The engine's provider list (member 30); null while the slot is empty.
OnlineCloudProviderLibrary* engineCloudProviderLibrary(const TovikAppEngine& engine);
