// The remote-site portal list's start-up cost, the part of the remote-site dialogs a person waits
// for at the application's start:
// - the list made from a cached list of 10,000 entries (the constructor reads the cache file and
//   adds the two built-in portals; nothing is requested, the base address being empty): goal
//   under 50 ms;
// - one lookup of an origin's API domain in that list: goal under 10 µs.
// The settings live in a temporary folder for the run, so that no real configuration is read.
#include "cloud/online_cloud_provider_library.h"

#include "zelkor_core/versioned_settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int cachedEntries = 10000;

QString origin(int i)
{
    return QStringLiteral("portal-%1.example.test").arg(i);
}

// A temporary settings store and download folder with the cached list of 10,000 portals.
class CachedList
{
public:
    CachedList()
    {
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_dir.filePath("settings"));
        VersionedSettings& settings = *VersionedSettings::instance();
        settings.setValue(QStringLiteral("OnlineFixtureLibrary/BaseUrl"), QString());
        settings.setValue(QStringLiteral("Cloud/DefaultPortalOrigin"),
                          QStringLiteral("web.portal.test"));
        settings.setValue(QStringLiteral("Cloud/DefaultApiDomain"), QStringLiteral("portal.test"));
        QJsonArray entries;
        for (int i = 0; i < cachedEntries; ++i)
            entries.append(QJsonObject{{"origin", origin(i)},
                                       {"apiDomain", QStringLiteral("api-%1.example.test").arg(i)},
                                       {"name", QStringLiteral("Portal %1").arg(i)}});
        QFile cache(folder() + QStringLiteral("/cloud_providers.json"));
        if (cache.open(QIODevice::WriteOnly))
            cache.write(QJsonDocument(entries).toJson(QJsonDocument::Compact));
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

CachedList& cachedList()
{
    static CachedList list;
    return list;
}

void BM_ProviderListFromCache(benchmark::State& state)
{
    const QString folder = cachedList().folder();
    std::size_t providers = 0;
    for (auto _ : state) {
        OnlineCloudProviderLibrary library(folder, nullptr);
        providers = library.providers().size();
        benchmark::DoNotOptimize(providers);
    }
    state.counters["providers"] = double(providers);
}
BENCHMARK(BM_ProviderListFromCache)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ProviderLookup(benchmark::State& state)
{
    OnlineCloudProviderLibrary library(cachedList().folder(), nullptr);
    // The last cached entry, the one found last.
    const QString wanted = origin(cachedEntries - 1);
    for (auto _ : state) {
        QString domain = library.apiDomain(wanted);
        benchmark::DoNotOptimize(domain);
    }
}
BENCHMARK(BM_ProviderLookup)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
