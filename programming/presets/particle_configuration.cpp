#include "programming/presets/particle_configuration.h"

#include "programming/presets/particle_texture_cache.h"

#include "model/programming/fireflies_params.h"
#include "model/programming/starfield_params.h"

#include <algorithm>
#include <cmath>

namespace PresetTemplates {

namespace {

// The size unit of the orb effects: a thousandth of the target's larger side, at least 0.05.
float orbSizeUnit(const QSize& target)
{
    return std::max(float(std::max(target.width(), target.height())) / 1000.0f, 0.05f);
}

// The colour under the particles: opaque, or transparent when the element asks for it.
RGBData orbBackground(RGBData colour, std::uint8_t transparent)
{
    colour.level = transparent ? 0 : 255;
    colour.mask = std::uint8_t(colour.mask | RGBData::LevelBit);
    return colour;
}

} // namespace

float starfieldIconSpeed(std::uint16_t period)
{
    if (period == 0)
        return 0.0f;
    return float(std::uint16_t(200000u / period));
}

void makeStarfieldParticleSystem(const QSize& target, const StarfieldParams& payload, float speed,
                                 ParticleSystem& out)
{
    const float unit = orbSizeUnit(target);
    out.particleImage = particleOrbTexture();
    // The time a particle takes from the centre to a corner of the particle space.
    const float corner = std::trunc(std::sqrt(2.0f * out.scale1 * out.scale1));
    std::uint32_t crossing = 0;
    if (speed != 0.0f) {
        const float time = std::trunc(corner * 1000.0f / speed);
        crossing = std::isfinite(time) && time > 0.0f ? std::uint32_t(std::min(time, 2.0e9f)) : 0;
    }
    out.count1 = crossing;
    out.count2 = crossing;
    out.count3 = payload.starCount;
    out.mode = payload.time;
    out.colour1 = orbBackground(payload.background, payload.transparentBackground);
    out.point1 = QPointF(0, 0);
    out.point2 = QPointF(0, 0);
    out.range1 = {speed, 0.0f, 0.0f, 360.0f};
    out.point3 = QPointF(0, 0);
    out.values = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.2f * unit, 0.8f * unit, 0.0f};
    out.colour2 = payload.star;
    out.colour3 = payload.star;
    out.flag = false;
    out.steps = 5;
    out.tailValues = {0.2f, 0.0f, payload.starLevel};
}

void makeFirefliesParticleSystem(const QSize& target, std::uint32_t loopTime,
                                 const FirefliesParams& payload, ParticleSystem& out)
{
    const float unit = orbSizeUnit(target);
    const float f1 = payload.real1;
    const float f2 = payload.real2;
    out.particleImage = particleOrbTexture();
    out.count1 = loopTime;
    out.count2 = std::min(payload.word, loopTime);
    out.count3 = payload.density;
    out.mode = payload.value1;
    out.colour1 = orbBackground(payload.thirdColour, payload.flag);
    out.scale1 = 100.0f;
    out.point1 = QPointF(0, 0);
    out.point2 = QPointF(200, 200);
    out.range1 = {50.0f * f2, 50.0f * f2, 0.0f, 360.0f};
    out.point3 = QPointF(0, 0);
    out.values = {0.0f,       -10.0f * f2, -20.0f * f2, 20.0f * f2,
                  20.0f * f2, 0.2f * unit, 0.2f * unit, 0.08f * unit};
    out.colour2 = payload.firstColour;
    out.colour3 = payload.secondColour;
    out.flag = false;
    out.steps = 6;
    out.tailValues = {0.4f, 0.0f, f1};
}

} // namespace PresetTemplates
