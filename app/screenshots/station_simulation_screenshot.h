// A touch station of the open project in its simulation window, opened as its plan item does
// (engine member 87), once the interface has loaded (station-simulation.png).
#pragma once

class QString;
class TovikApp;

bool writeStationSimulationImage(TovikApp& app, const QString& folder);
