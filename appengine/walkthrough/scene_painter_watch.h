// What the scene walkthrough steps know of the engine's scene painter (member 83), a class above
// the engine reached through its meta-object: the scene type it places and its change signal.
#pragma once

class QObject;
class TovikAppEngine;

// The scene type for "none".
constexpr int noWalkthroughSceneType = 255;

// The scene type the engine's scene painter places (its "sceneType" property); none without a
// painter or without the property.
int scenePainterSceneType(const TovikAppEngine& engine);

// Connects the painter's sceneTypeChanged, whatever its arguments, to the receiver's slot
// without arguments (a normalised signature such as "onSceneTypeChanged()"); false without a
// painter or without the signal.
bool connectSceneTypeChanged(const TovikAppEngine& engine, QObject* receiver, const char* slot);
