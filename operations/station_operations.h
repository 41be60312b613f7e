// Stations entering, leaving and moving through the project: touch stations (model kinds 0-99)
// with the remote device that stands for them on the controller side, and physical stations
// (100-254). Each station holds a number of kind 50, a place among its space's members in the
// usage records and, for a touch station, its count and skin tags. Main thread, inside the
// caller's open edit transaction; the remove and relocate calls leave what their undo needs.
#pragma once

#include "operations/removed_station.h"
#include "operations/space_moves.h"
#include "operations/station_creation_parameters.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/object_ptr.h"

#include <QUuid>

#include <cstdint>
#include <functional>
#include <vector>

class Station;
class ThemeLibraryAccess;

namespace PendaxOperations {

// The remote-device type code of a station model (111 to 113 for the touch station models, 255
// for an unknown model). The application installs the station catalogue's lookup when it starts;
// without one every model counts as unknown.
using StationModelCodeFunction = std::function<std::uint8_t(const QUuid& modelId)>;
void setStationModelCodeFunction(StationModelCodeFunction function);
std::uint8_t stationModelCode(const QUuid& modelId);

// A new station of the class its model kind selects, numbered, named and placed from the
// parameters; answers its id, or INVALID_OBJECT (nothing added) for model kind 255.
std::uint32_t createStation(const StationCreationParameters& parameters);
// A copy of the committed source with the parameters' number, name, place and (for a touch
// station) page sets; INVALID_OBJECT, and nothing changes, when the source does not exist.
std::uint32_t copyStation(std::uint32_t sourceId, const StationCreationParameters& parameters);
// Gives the station, not yet added, the parameters' number, name, place and (touch stations)
// page sets, adds it, registers its usage and claims its number; answers its id.
std::uint32_t initialiseNewStation(const Archive::ObjectPtr<Station>& station,
                                   const StationCreationParameters& parameters);
// The remote device of a new touch station, bound to it: the model's device type and the low
// byte of the station number, on the parameters' controller. INVALID_OBJECT, and nothing added,
// when the model is unknown.
std::uint32_t createTouchStationRemoteDevice(const StationCreationParameters& parameters,
                                             std::uint32_t stationId);
// Gives a touch station the library's default theme with its revision and first skin; a missing
// theme or a station that is no touch station changes nothing.
void applyDefaultTouchTheme(std::uint32_t stationId, const ThemeLibraryAccess& themes);

// Removes the station with its bound remote device, its usage and its number; a missing station
// gives an empty record.
RemovedStation removeStation(std::uint32_t stationId);
// removeStation for every id of the set, ascending.
RemovedStationList removeStations(const bitvector& stationIds);
// Puts a removed station back under its id with its usage and number (the number pool's search
// hint stays), then its remote device.
void restoreStation(const RemovedStation& removed);
// restoreStation for every record in list order; empties the list.
void restoreStations(RemovedStationList& removed);

// A station and a place for it; after a relocation the place it had.
using StationLocation = LocationChange;
using StationLocationList = std::vector<StationLocation>;

// Moves every listed station to its entry's place (swapStationLocations) and leaves the former
// place in the entry, so that the same call with the same list undoes it; then each touch
// station keeps only the pages that belong to its new space.
void setStationLocations(StationLocationList& locations);

} // namespace PendaxOperations
