// What the canvas needs of the station simulation (member 87): opening the simulated touch
// screen of a station, as a double click on the station's canvas item asks. The station
// simulation implements it beside its Qt object; while the slot is empty nothing opens.
#pragma once

class TovikAppEngine;

class StationSimulationAccess
{
public:
    static constexpr int member = 87;

    virtual ~StationSimulationAccess();

    // Found by a dynamic_cast of the member's object(); null while the slot is empty.
    static StationSimulationAccess* of(const TovikAppEngine& engine);

    virtual void openStation(int stationId) = 0;
};
