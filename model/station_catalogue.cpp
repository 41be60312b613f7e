#include "model/station_catalogue.h"

#include <QSize>
#include <QString>

namespace {

constexpr std::uint8_t noStationCode = 255;

StationCatalogueEntry catalogueEntry(const char* name, const char* id, std::uint8_t deviceType,
                                     int width, int height, std::uint8_t code, double diagonal)
{
    return {StationModel(QString::fromLatin1(name), QUuid(QLatin1String(id)), deviceType,
                         QSize(width, height)),
            code, diagonal};
}

} // namespace

const std::vector<StationCatalogueEntry>& stationCatalogue()
{
    static const std::vector<StationCatalogueEntry> entries = {
        catalogueEntry("Doder 5", "{62CDCAC9-4AB5-4735-9FCE-38C456163194}", 0, 800, 480, 111, 5.0),
        catalogueEntry("Vuzez 8", "{800A3FA3-8032-4A85-BB1B-BEC259606A2F}", 0, 1024, 768, 112, 8.0),
        catalogueEntry("Dodud Uvo", "{F841592A-8796-40E8-9B11-23E4B75294DA}", 1, 360, 620, 113,
                       0.0),
    };
    return entries;
}

std::uint8_t stationModelCodeFromId(const QUuid& id)
{
    for (const StationCatalogueEntry& entry : stationCatalogue())
        if (entry.model.id == id)
            return entry.code;
    return noStationCode;
}

std::optional<double> stationScreenDiagonal(int code)
{
    for (const StationCatalogueEntry& entry : stationCatalogue())
        if (entry.code == code && entry.diagonal > 0.0)
            return entry.diagonal;
    return std::nullopt;
}
