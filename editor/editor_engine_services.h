// The programming editor's engine member (74): creates the one Editor over the engine's
// selection manager and the fixtures' effect order, reloads it at project activation, clears it
// at deactivation, hands it the fixture and fixture-element changes and the selection changes,
// and gives the simulation a copy of the look under edit. The application registers it before
// it creates the engine.
#pragma once

class Editor;
class TovikAppEngine;

void registerEditorEngineServices();

// The engine's editor; null while the slot is empty or holds another service.
Editor* engineEditor(const TovikAppEngine& engine);
