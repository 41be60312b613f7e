// The particle textures: the built-in orb sprite that the particle effects draw every particle
// with, and the process-wide cache of texture files. Build workers and the main thread (icons)
// ask for textures at the same time; each file is read once and its bytes are then shared,
// never modified, until the program ends.
#pragma once

#include "zelkor_core/image.h"

#include <QByteArray>
#include <QString>

namespace PresetTemplates {

// The resource path of the orb: 100 x 100 pixels of 4 bytes (blue, green, red, alpha), no header.
extern const char* const particleOrbTexturePath;
constexpr int particleOrbSize = 100;
constexpr int particleOrbBytes = particleOrbSize * particleOrbSize * 4;

// The file's bytes, read whole on the first request and kept; empty (and not kept) when the
// file cannot be opened.
QByteArray particleTexture(const QString& path);
// The orb as an image of format 5 over the cached bytes; an empty image when the resource does
// not hold exactly the orb's bytes.
Image particleOrbTexture();

} // namespace PresetTemplates
