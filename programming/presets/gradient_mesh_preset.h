// The Gradient Mesh effect (219): a coarse grid of mesh points over the pixel matrix, each
// running once per loop through its own seeded gradient; the cells between blend the four
// surrounding points by distance and by a per-point strength that is fixed or pulses. Its
// elements are pre-rendered into frame arrays; the templates paint their icons with the same
// renderer.
#pragma once

#include "programming/presets/frame_array_renderer.h"

#include "model/programming/colour_gradient.h"

#include <QPixmap>

#include <atomic>
#include <cstdint>
#include <vector>

class GradientMeshParams;
class TimelineFragment;

class GradientMeshPreset
{
public:
    class Renderer final : public FrameArrayRenderer
    {
    public:
        // Does all the random work: the mesh of every point's gradient, strength and phase.
        Renderer(const GradientMeshParams& payload, std::int32_t width, std::int32_t height);

        std::uint32_t frameCount(std::int32_t durationMs) const override;
        RGBData colourAt(std::int32_t x, std::int32_t y, double phase) const override;

    private:
        struct MeshPoint
        {
            ColourGradient gradient;
            double strength = 1.0;
            double phase = 0.0;
        };

        const GradientMeshParams& m_payload;
        std::int32_t m_width;
        std::int32_t m_height;
        // Mesh points across and down (a stored 0 counts as 1).
        std::int32_t m_columns;
        std::int32_t m_rows;
        // Row by row; empty for a mesh beyond the point budget, which renders black.
        std::vector<MeshPoint> m_mesh;
    };

    // Renders the element onto its pixel matrix: 1 written anew, 0 already complete, -1 no
    // payload, matrix, frame array or file.
    static int rebuildFrameArray(const TimelineFragment& element, const std::atomic<bool>& cancel);
    // The effect at phase 0, where every point shows its base colour. Main thread.
    static QPixmap iconPixmap(const GradientMeshParams& payload, int width, int height);
};
