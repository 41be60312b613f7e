// The Perlin Noise effect (207): every cell coloured from a gradient by a fractal
// three-dimensional noise (improved Perlin or simplex) whose third coordinate runs through one
// seamless loop. Its elements are pre-rendered into frame arrays; the templates paint their
// icons with the same renderer.
#pragma once

#include "programming/presets/frame_array_renderer.h"

#include <QPixmap>

#include <atomic>
#include <cstdint>

class PerlinNoiseParams;
class TimelineFragment;

class GradientNoisePreset
{
public:
    class Renderer final : public FrameArrayRenderer
    {
    public:
        // Draws the two plane offsets from the payload's seed and picks the noise function.
        Renderer(const PerlinNoiseParams& payload, std::int32_t width, std::int32_t height);

        std::uint32_t frameCount(std::int32_t durationMs) const override;
        RGBData colourAt(std::int32_t x, std::int32_t y, double phase) const override;

    private:
        using NoiseFunction = float (*)(float, float, float);

        float noiseValue(float x, float y, double phase) const;

        const PerlinNoiseParams& m_payload;
        std::int32_t m_width;
        std::int32_t m_height;
        std::int32_t m_offsetX = 0;
        std::int32_t m_offsetY = 0;
        float m_phaseOffset = 0.0f;
        // Null for an unknown noise type, which renders the middle of the gradient.
        NoiseFunction m_noise = nullptr;
    };

    // Renders the element onto its pixel matrix: 1 written anew, 0 already complete, -1 no
    // payload, matrix, frame array or file.
    static int rebuildFrameArray(const TimelineFragment& element, const std::atomic<bool>& cancel);
    // The effect at phase 0 over the icon's pixels. Main thread.
    static QPixmap iconPixmap(const PerlinNoiseParams& payload, int width, int height);
};
