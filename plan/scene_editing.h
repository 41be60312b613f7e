// What the canvas reads of the scene editor (member 77): its current scene's type and space, and
// its currentSceneChanged signal, which the editor's Qt object declares and the canvas connects
// by name whatever its argument type.
#pragma once

#include "archive/object_base.h"

#include <cstdint>

class QObject;
class SceneEditorAccess;
class TovikAppEngine;

namespace SceneEditing {

constexpr int editorMember = 77;
// The type byte of "no scene".
constexpr std::uint8_t noScene = 255;

SceneEditorAccess* editor(const TovikAppEngine& engine);
QObject* editorObject(const TovikAppEngine& engine);
// The current scene's type byte; noScene without an editor, a current scene or its object.
std::uint8_t currentSceneType(const SceneEditorAccess* editor);
// Whether a Static or Dynamic scene is current.
bool isEditingStaticOrDynamic(const SceneEditorAccess* editor);
// The space the current scene is placed in; INVALID_OBJECT without one.
Archive::ObjectId currentSceneSpace(const SceneEditorAccess* editor);
// Connects every currentSceneChanged signal of the editor's object to the receiver's slot (a
// normalised signature without arguments, such as "onCurrentSceneChanged()").
void connectCurrentSceneChanged(QObject* editorObject, QObject* receiver, const char* slot);

} // namespace SceneEditing
