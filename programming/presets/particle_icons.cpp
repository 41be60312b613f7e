#include "programming/presets/particle_icons.h"

#include <QColor>

namespace {

PresetTemplates::ParticleIcons::Painter& installedParticlePainter()
{
    static PresetTemplates::ParticleIcons::Painter painter;
    return painter;
}

} // namespace

namespace PresetTemplates {

void ParticleIcons::install(Painter painter)
{
    installedParticlePainter() = std::move(painter);
}

bool ParticleIcons::isInstalled()
{
    return bool(installedParticlePainter());
}

QPixmap ParticleIcons::pixmap(const ParticleSystem& parameters, const QSize& size)
{
    if (size.isEmpty())
        return QPixmap();
    if (const Painter& painter = installedParticlePainter())
        return painter(parameters, size);
    QPixmap blank(size);
    blank.fill(Qt::transparent);
    return blank;
}

} // namespace PresetTemplates
