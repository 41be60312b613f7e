// What the painter panel's scene library needs of the canvas's scene painter (engine member 83):
// the scene type being placed, starting or ending placing a type by a click, placing it by a
// drag, and the painter's Qt object, which announces sceneTypeChanged(int) after every change of
// the type. The scene painter implements it beside EngineService; while the slot is empty the
// library only shows its tiles.
#pragma once

#include <cstdint>

class QObject;
class TovikAppEngine;

class ScenePainterAccess
{
public:
    static constexpr int member = 83;
    // The type byte while nothing is placed.
    static constexpr std::uint8_t noSceneType = 255;

    virtual ~ScenePainterAccess();

    // The painter of the engine's slot, or null while the slot is empty.
    static ScenePainterAccess* of(const TovikAppEngine& engine);

    // 0 Static, 1 Dynamic, 2 Timeline; noSceneType while nothing is placed.
    virtual std::uint8_t sceneType() const = 0;
    // Starts placing the type (noSceneType ends placing).
    virtual void setSceneType(std::uint8_t type) = 0;
    // Places the type as a drag from the source; a drag longer than half a second ends the
    // placing once it has been dropped, a shorter one keeps it running like a click.
    virtual void startDrag(std::uint8_t type, QObject* dragSource) = 0;
    // The Qt object that emits sceneTypeChanged(int).
    virtual QObject* painterObject() = 0;
};
