// The style's members of the application engine: the application theme (member 2), built from
// the engine's preferences right after them, and the length strategy (member 4), one shared
// instance whose unit starts at 0. The application registers them before it creates the engine.
#pragma once

class TovikAppTheme;
class TovikAppEngine;
class TovikLengthStrategy;

void registerStyleEngineServices();

// The engine's theme and length strategy; null while the slot is empty.
TovikAppTheme* engineAppTheme(const TovikAppEngine& engine);
TovikLengthStrategy* engineLengthStrategy(const TovikAppEngine& engine);
