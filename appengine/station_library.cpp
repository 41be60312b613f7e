#include "appengine/station_library.h"

StationLibrary::StationLibrary()
{
    for (const StationCatalogueEntry& entry : stationCatalogue()) {
        m_rowsById.emplace(entry.model.id, m_entries.size());
        m_entries.push_back(entry.model);
    }
}

const StationModel* StationLibrary::findStationModel(const QUuid& id) const
{
    const auto found = m_rowsById.find(id);
    return found == m_rowsById.end() ? nullptr : &m_entries[found->second];
}

const StationModel* StationLibrary::entryAt(int row) const
{
    if (row < 0 || std::size_t(row) >= m_entries.size())
        return nullptr;
    return &m_entries[std::size_t(row)];
}
