// Puts the timeline editors' engine members in place: member 75, the time cursor the views and
// the simulation share (the engine builds the simulation, member 81, from it).
#pragma once

class TimeCursor;
class TovikAppEngine;

void registerTimelineEngineServices();

// The engine's time cursor, or null.
TimeCursor* engineTimeCursor(const TovikAppEngine& engine);
