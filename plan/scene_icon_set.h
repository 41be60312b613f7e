// The scene-type icons of the canvas, loaded once and shared by every scene item: a normal and
// an optional selected variant for the Static, Dynamic and Timeline types. The canvas scene
// reloads them on every theme refresh.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class QSvgRenderer;

class SceneIconSet
{
public:
    SceneIconSet();
    ~SceneIconSet();

    // Loads each icon that exists and empties the slots of the others.
    void load();
    // The icon of a scene type: the selected variant when asked for and present, else the
    // normal one; null for other types.
    QSvgRenderer* renderer(std::uint8_t sceneType, bool selected) const;

private:
    std::array<std::unique_ptr<QSvgRenderer>, 6> m_renderers;
};
