// The main window's member of the application engine (member 98). The engine calls it at the
// project activation and deactivation steps that name the window, for selection changes and for
// its event filter chain; the member hands these to the TovikGui that the launch constructs,
// which binds itself to the member while it lives. The launch registers the member before it
// creates the engine.
#pragma once

class TovikAppEngine;
class TovikGui;

void registerMainWindowEngineService();

// Binds the window to the engine's member (null unbinds); false while the slot is empty.
bool setEngineMainWindow(const TovikAppEngine& engine, TovikGui* window);
// The window bound to the engine's member; null when none is.
TovikGui* engineMainWindow(const TovikAppEngine& engine);
