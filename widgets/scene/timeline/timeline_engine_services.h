// Puts the timeline editors' engine members in place: member 75, the time cursor the views and
// the simulation share (the engine builds the simulation, member 81, from it), and member 86,
// the timeline element painter (it needs the cursor and the scene editor, member 77).
#pragma once

class TimeCursor;
class TimelineElementPainter;
class TovikAppEngine;

void registerTimelineEngineServices();

// The engine's time cursor, or null.
TimeCursor* engineTimeCursor(const TovikAppEngine& engine);
// The engine's timeline element painter, or null.
TimelineElementPainter* engineTimelineElementPainter(const TovikAppEngine& engine);
