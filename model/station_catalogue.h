// The built-in table of the station models a project can hold: the two wall panels and the touch
// app, each with the device-type code of the remote device that carries it and its screen
// diagonal. The application engine's station library is built from it; the project model and
// the project upgrade read the device-type codes.
#pragma once

#include "model/station_model.h"

#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

struct StationCatalogueEntry
{
    StationModel model;
    // The device-type code of the remote device that carries the model (111 to 113).
    std::uint8_t code;
    // Inches; 0 for a model without a fixed screen.
    double diagonal;
};

// The table in its fixed order.
const std::vector<StationCatalogueEntry>& stationCatalogue();

// The device-type code of the remote device that carries a catalogue model (111, 112 or 113);
// 255 for any other id.
std::uint8_t stationModelCodeFromId(const QUuid& id);

// The screen diagonal in inches of a station device-type code; none for the touch app (113) and
// every other code.
std::optional<double> stationScreenDiagonal(int code);
