// The Ripple effect (217): rings that start at evenly spaced moments of the loop at seeded
// cells, grow at a set speed for a set lifetime, take their colours from a gradient and may fade;
// newer ripples lie over older ones, all over a background colour. Its elements are pre-rendered
// into frame arrays; the templates paint their icons with the same renderer.
#pragma once

#include "programming/presets/frame_array_renderer.h"

#include <QPixmap>

#include <atomic>
#include <cstdint>
#include <vector>

class RippleParams;
class TimelineFragment;

class RipplePreset
{
public:
    class Renderer final : public FrameArrayRenderer
    {
    public:
        // Places every ripple (start, centre, random colour position); durationMs is the
        // element's length, which a counted loop divides.
        Renderer(const RippleParams& payload, std::int32_t width, std::int32_t height,
                 std::int32_t durationMs, const RGBData& background);

        std::uint32_t frameCount(std::int32_t durationMs) const override;
        RGBData colourAt(std::int32_t x, std::int32_t y, double phase) const override;

    private:
        struct Ripple
        {
            float start = 0.0f;
            std::int32_t x = 0;
            std::int32_t y = 0;
            std::uint16_t colourPosition = 0;
        };

        RGBData composite(float fx, float fy, float phase) const;
        // Black with only alpha and colour temperature set when the ripple does not cover the
        // point.
        RGBData rippleColour(const Ripple& ripple, float fx, float fy, float phase) const;

        const RippleParams& m_payload;
        float m_ringWidth;
        float m_lifeFraction = 0.0f;
        std::int32_t m_width;
        std::int32_t m_height;
        // 0 (no ripples drawn) for a loop shorter than a millisecond.
        std::int32_t m_loopMs = 0;
        RGBData m_background;
        std::vector<Ripple> m_ripples;
    };

    // The icon's element length.
    static constexpr std::int32_t iconDurationMs = 10000;

    // Renders the element onto its pixel matrix: 1 written anew, 0 already complete, -1 no
    // payload, matrix, frame array or file.
    static int rebuildFrameArray(const TimelineFragment& element, const std::atomic<bool>& cancel);
    // The effect at phase 1 / (2 x ripple count), the first ripples already grown. Main thread.
    static QPixmap iconPixmap(const RippleParams& payload, int width, int height);
};
