// TimelineBuilder::ParticleSimulation: one run of a particle effect over a target grid (the
// cells of a pixel matrix, or the pixels of an icon), over a copy of the element's
// `ParticleSystem` parameters (member meanings: programming/presets/particle_configuration.h).
// Textured particles are emitted from an area at a steady rate, moved by simple physics, grow
// and fade with age, and are blended over the background colour. A particle's state depends
// only on its seed, its age and the parameters, so `advanceTo` may jump to any time; the
// animation repeats every loop. A simulation belongs to one thread.
#pragma once

#include "model/programming/particle_system.h"

#include "zelkor_core/rgb_data.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace TimelineBuilder {

class ParticleSimulation
{
public:
    struct Particle
    {
        double x = 0;
        double y = 0;
        float size = 1;
        float age = 0;
        float opacity = 0;
        // The 4 x 4 tiles of the target that the particle overlaps.
        std::uint16_t tileMask = 0;
    };
    // Seven random numbers in [0, 1) per particle emitted in a loop.
    using Seed = std::array<float, 7>;

    // No more particles are emitted per loop, and no particle is simulated for more steps.
    static constexpr std::uint64_t maximumSeeds = 65536;
    static constexpr std::uint64_t maximumSteps = 65536;
    // The step of the motion, in seconds.
    static constexpr double stepSeconds = 0.033;
    // Sprites up to this side sample a scaled copy of the texture; larger ones (and all once the
    // copies hold maximumScaledPixels) the texel under the sample's centre.
    static constexpr std::int64_t maximumScaledSide = 1024;
    static constexpr std::int64_t maximumScaledPixels = std::int64_t(1) << 24;

    ParticleSimulation(const ParticleSystem& parameters, int width, int height);

    // Places the window of living particles and computes each one's state at that time.
    void advanceTo(std::int32_t timeMs);
    // The composed colour of cell (x, y), premultiplied by its alpha.
    RGBData colourAt(std::int32_t x, std::int32_t y) const;

    std::int32_t loopLength() const { return m_loopLength; }
    std::int32_t lifetime() const { return m_lifetime; }
    std::size_t seedCount() const { return m_seeds.size(); }
    const std::vector<Particle>& particles() const { return m_particles; }

private:
    Particle particleFrom(const Seed& seed, std::size_t position) const;
    float opacityAt(float age) const;
    std::uint16_t tilesOf(double x, double y, float size) const;
    RGBData composite(const Particle& particle, std::int32_t x, std::int32_t y,
                      const RGBData& under) const;
    // Pixel (u, w) of the texture scaled to n x n pixels without smoothing.
    QRgb texturePixel(std::int64_t u, std::int64_t w, std::int64_t n) const;

    ParticleSystem m_parameters;
    std::int32_t m_loopLength = 0;
    std::int32_t m_lifetime = 0;
    float m_halfWidth = 0;
    float m_halfHeight = 0;
    std::vector<Seed> m_seeds;
    std::size_t m_windowSize = 0;
    float m_fraction = 0;
    std::vector<Particle> m_particles;
    QImage m_texture;
    // The texture scaled to each sprite side met so far, up to maximumScaledSide.
    mutable std::map<std::int64_t, QImage> m_scaledTextures;
    mutable std::int64_t m_scaledPixels = 0;
};

} // namespace TimelineBuilder
