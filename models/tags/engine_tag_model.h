// The application engine's tag model (member 65): filled at activation step 16, emptied at
// deactivation step 20 and following every commit of the tag-set and tag arrays between the two.
// The member also keeps the engine's chain over it (sorted, enabled sets only), which it hands to
// the tag simulation (member 69) once. The application registers it before it creates the engine.
#pragma once

class TagModel;
class TovikAppEngine;

void registerTagEngineServices();

// The engine's tag model; null while the slot is empty.
TagModel* engineTagModel(const TovikAppEngine& engine);
