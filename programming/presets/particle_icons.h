// How the icons of particle effects reach the particle simulation of the frame-array build above
// this layer: the build installs its icon painter (see `TimelineBuilder::installParticleIcons`)
// and the templates ask for a pixmap through it. Without a painter the icon is a transparent
// pixmap of the asked size. Main thread only.
#pragma once

#include "model/programming/particle_system.h"

#include <QPixmap>
#include <QSize>

#include <functional>

namespace PresetTemplates {

class ParticleIcons
{
public:
    using Painter = std::function<QPixmap(const ParticleSystem&, const QSize&)>;

    // Replaces the painter; an empty one removes it.
    static void install(Painter painter);
    static bool isInstalled();

    // The installed painter's picture of the effect; transparent without a painter, null for an
    // empty size.
    static QPixmap pixmap(const ParticleSystem& parameters, const QSize& size);
};

} // namespace PresetTemplates
