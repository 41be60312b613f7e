// The scene editor's engine member (77): one SceneEditor owned by a shared pointer. Project
// activation loads its saved colours and deactivation clears them; the build queue's busy and
// drained reports reach its progress action. The member answers as the scene editor's
// interfaces (SceneEditorAccess, SaveColourSource) for the engine's typed lookups. The
// application registers it before it creates the engine.
#pragma once

class SceneEditor;
class TovikAppEngine;

void registerSceneEditorEngineServices();

// The engine's scene editor; null while the slot is empty or holds another service.
SceneEditor* engineSceneEditor(const TovikAppEngine& engine);
