#include "widgets/util/splitter_geometry_manager.h"

#include "zelkor_core/versioned_settings.h"

#include <QSplitter>

SplitterGeometryManager* SplitterGeometryManager::instance()
{
    static SplitterGeometryManager* const manager = new SplitterGeometryManager;
    return manager;
}

void SplitterGeometryManager::manage(QSplitter* splitter, int paneIndex, const QString& settingsKey,
                                     int defaultSize)
{
    if (!splitter || m_entries.count(splitter))
        return;
    m_entries.emplace(splitter, Entry{paneIndex, settingsKey, defaultSize});
    connect(splitter, &QSplitter::splitterMoved, this,
            [this, splitter](int, int) { splitterMoved(splitter); });
    // A destroyed splitter must not stay in the map to be restored or saved later.
    connect(splitter, &QObject::destroyed, this, [this, splitter] { m_entries.erase(splitter); });
}

void SplitterGeometryManager::restore()
{
    VersionedSettings* settings = VersionedSettings::instance();
    for (auto& [splitter, entry] : m_entries) {
        entry.size = settings->value(entry.settingsKey, entry.size).toInt();
        splitter->setSizes(entry.paneIndex != 0 ? QList<int>{1, entry.size}
                                                : QList<int>{entry.size, 1});
    }
}

void SplitterGeometryManager::save()
{
    VersionedSettings* settings = VersionedSettings::instance();
    for (const auto& [splitter, entry] : m_entries)
        settings->setValue(entry.settingsKey, entry.size);
}

const SplitterGeometryManager::Entry* SplitterGeometryManager::entry(QSplitter* splitter) const
{
    const auto found = m_entries.find(splitter);
    return found == m_entries.end() ? nullptr : &found->second;
}

void SplitterGeometryManager::splitterMoved(QSplitter* splitter)
{
    const auto found = m_entries.find(splitter);
    if (found == m_entries.end())
        return;
    const QList<int> sizes = splitter->sizes();
    if (found->second.paneIndex >= 0 && found->second.paneIndex < sizes.size())
        found->second.size = sizes.at(found->second.paneIndex);
}
