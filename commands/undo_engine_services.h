// The undo manager's member of the application engine (member 20): created with the engine and
// kept for its whole life. Project deactivation clears its active stack (step 37) and a theme
// change reloads the icons of its undo and redo actions. The application registers it before it
// creates the engine; the registration also installs the painter panel's media import, which
// pushes an ImportMediaClipCommand.
#pragma once

class TovikAppEngine;
class TovikUndoManager;

void registerUndoEngineServices();

// The engine's undo manager; null while the slot is empty.
TovikUndoManager* engineUndoManager(const TovikAppEngine& engine);
