// The particle effect's two products: one loop rendered into an element's frame array at 30
// frames per second, pre-rolled by one particle lifetime so that the first frame already shows
// a full set of particles, and the effect's icon, simulated at a quarter of its size and scaled
// up smoothly. Frames are rendered on build workers; the QImage icon may be painted on any
// thread, the QPixmap one only on the main thread.
#pragma once

#include "model/programming/particle_system.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <atomic>
#include <cstdint>

class PixelMatrix;

namespace TimelineBuilder {

// The frames of one loop: loopLength x 30 / 1000.
std::uint32_t particleFrameCount(const ParticleSystem& parameters);

// Renders the loop into the frame array's file over the matrix's cells. The writer's open
// result (1 a new file, 0 already there, -1 failure or no such frame array); a cancelled render
// leaves no file.
int renderParticleFrames(const ParticleSystem& parameters, std::uint32_t frameArrayId,
                         const PixelMatrix& matrix, const std::atomic<bool>& cancel);

QImage particleIconImage(const ParticleSystem& parameters, const QSize& size);
QPixmap particleIconPixmap(const ParticleSystem& parameters, const QSize& size);

// Lets the preset templates paint particle icons with `particleIconPixmap`.
void installParticleIcons();

} // namespace TimelineBuilder
