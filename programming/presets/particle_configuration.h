// The orb particle configurations: turn the payload of a Starfield (203) or Fireflies (211)
// element and the size of its target into the parameters of a particle effect, drawn with the
// orb texture. The Fireflies configuration drives that type's frame build and icon; the
// Starfield one paints only the icon of its type (its frames are rendered by a star field of
// their own).
//
// `ParticleSystem` members as the particle effect reads them: count1 loop length (ms), count2
// particle lifetime (ms), count3 particles alive at once, mode the seed, scale1 the half extent
// of the particle space, particleImage the texture, colour1 the background, point1 and point2
// the emitter's centre and size, range1 speed, its variation, direction and spread (degrees),
// point3 the acceleration, values drag, radial and tangential accelerations with their
// variations, start size, end size and size variation (texture widths), colour2 and colour3 the
// start and end tints, flag the blend mode (over or weighted sum), steps the opacity mode, and
// tailValues the fade fraction, the faded opacity and the full opacity.
#pragma once

#include "model/programming/particle_system.h"

#include <QSize>

#include <cstdint>

class FirefliesParams;
class StarfieldParams;

namespace PresetTemplates {

// The speed with which the Starfield icon is painted: 200000 / period in its low 16 bits; 0 for
// a period of 0.
float starfieldIconSpeed(std::uint16_t period);

// `out` holds the defaults of a new record; the fields not named by a configuration keep them.
void makeStarfieldParticleSystem(const QSize& target, const StarfieldParams& payload, float speed,
                                 ParticleSystem& out);
// loopTime: the element's cycle in milliseconds (the caller makes it at least 1).
void makeFirefliesParticleSystem(const QSize& target, std::uint32_t loopTime,
                                 const FirefliesParams& payload, ParticleSystem& out);

} // namespace PresetTemplates
