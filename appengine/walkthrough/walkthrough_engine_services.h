// The walkthroughs' members of the application engine: the executor (member 16), which the
// engine's event filter asks first and which runs the sequences of started walkthroughs, and
// the library (member 17), which makes those sequences. Both are built with the engine; the
// application registers them before it creates the engine.
#pragma once

class TovikAppEngine;
class WalkthroughExecutor;
class WalkthroughLibrary;

void registerWalkthroughEngineServices();

// The engine's walkthrough library and executor; null while their slots are empty.
WalkthroughLibrary* engineWalkthroughLibrary(const TovikAppEngine& engine);
WalkthroughExecutor* engineWalkthroughExecutor(const TovikAppEngine& engine);
