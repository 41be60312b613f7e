// The built-in catalogue of the station models a project can hold and simulate: the two wall
// panels and the touch app, in table order and indexed by model id. Built once by the application
// engine and read-only afterwards; the station painter, the create-station command, the canvas
// station items and the station simulation look models up in it.
#pragma once

#include "model/station_model.h"

#include <QUuid>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class StationLibrary
{
public:
    StationLibrary();

    // The entry with that model id, or null.
    const StationModel* findStationModel(const QUuid& id) const;
    // The entry at a row (0-based), or null outside the table.
    const StationModel* entryAt(int row) const;
    int count() const { return int(m_entries.size()); }

private:
    std::vector<StationModel> m_entries;
    std::map<QUuid, std::size_t> m_rowsById;
};

// The device-type code of the remote device that carries a catalogue model (111, 112 or 113);
// 255 for any other id.
std::uint8_t stationModelCodeFromId(const QUuid& id);

// The screen diagonal in inches of a station device-type code; none for the touch app (113) and
// every other code.
std::optional<double> stationScreenDiagonal(int code);
