#include "appengine/station_library.h"

#include <QSize>
#include <QString>

namespace {

struct StationCatalogueRow
{
    const char* name;
    const char* id;
    std::uint8_t deviceType;
    int width;
    int height;
    std::uint8_t code;
    double diagonal; // inches, 0 for none
};

const StationCatalogueRow stationCatalogue[] = {
    {"Doder 5", "{62CDCAC9-4AB5-4735-9FCE-38C456163194}", 0, 800, 480, 111, 5.0},
    {"Vuzez 8", "{800A3FA3-8032-4A85-BB1B-BEC259606A2F}", 0, 1024, 768, 112, 8.0},
    {"Dodud Uvo", "{F841592A-8796-40E8-9B11-23E4B75294DA}", 1, 360, 620, 113, 0.0},
};

constexpr std::uint8_t noStationCode = 255;

QUuid catalogueId(const StationCatalogueRow& row)
{
    return QUuid(QLatin1String(row.id));
}

} // namespace

StationLibrary::StationLibrary()
{
    for (const StationCatalogueRow& row : stationCatalogue) {
        m_rowsById.emplace(catalogueId(row), m_entries.size());
        m_entries.emplace_back(QString::fromLatin1(row.name), catalogueId(row), row.deviceType,
                               QSize(row.width, row.height));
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

std::uint8_t stationModelCodeFromId(const QUuid& id)
{
    for (const StationCatalogueRow& row : stationCatalogue)
        if (catalogueId(row) == id)
            return row.code;
    return noStationCode;
}

std::optional<double> stationScreenDiagonal(int code)
{
    for (const StationCatalogueRow& row : stationCatalogue)
        if (row.code == code && row.diagonal > 0.0)
            return row.diagonal;
    return std::nullopt;
}
