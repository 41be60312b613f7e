// The engine's member 73, the helper launch actions: built with the engine, retranslated and
// given new icons with its other services, showing the project actions at the activation step
// that shows the opened project and hiding them at the deactivation step that leaves it.
#pragma once

class HelperLaunchActions;
class TovikAppEngine;

// Registers the member's factory; the launch calls it before it creates the engine.
void registerHelperLaunchActionsService();

// The engine's launch actions, or null while its member is empty.
HelperLaunchActions* engineHelperLaunchActions(const TovikAppEngine& engine);
