// The suggestion library's member of the application engine (member 19): built with the
// engine, filled at activation step 30 and emptied at deactivation step 5; commits of the
// onboarding state (watch row 6) reach it, and a theme change reloads its icons. The
// application registers it before it creates the engine.
#pragma once

class QAbstractItemModel;
class SuggestionLibrary;
class TovikAppEngine;

// walkthroughLibrary: how the library finds a walkthrough's availability (see
// SuggestionLibrary); null offers no walkthroughs.
void registerSuggestionEngineServices(
    QAbstractItemModel* (*walkthroughLibrary)(TovikAppEngine&) = nullptr);

// The engine's suggestion library; null while the slot is empty.
SuggestionLibrary* engineSuggestionLibrary(const TovikAppEngine& engine);
