// The parameter record of the preset type "Particle": the settings of a particle effect drawn on a
// pixel matrix, with the particle image. The preset value of that type embeds it in its block
// (273); the effect renderer gives the values their meaning. Copies share the image's pixels.
#pragma once

#include "zelkor_core/image.h"
#include "zelkor_core/rgb_data.h"

#include <QPointF>

#include <array>
#include <cstdint>

class InStream;
class OutStream;

class ParticleSystem
{
public:
    static constexpr int staticTypeCode() { return 273; }

    std::uint32_t count1 = 2000;
    std::uint32_t count2 = 2000;
    std::uint32_t count3 = 20;
    std::uint16_t mode = 0;
    float scale1 = 100.0f;
    Image particleImage;
    RGBData colour1 = RGBData(0x00, 0x00, 0x00, 0x00, 0x80, 0x1F);
    QPointF point1 = QPointF(0, 0);
    QPointF point2 = QPointF(0, 0);
    std::array<float, 4> range1 = {100.0f, 0.0f, 0.0f, 360.0f};
    QPointF point3 = QPointF(0, 0);
    std::array<float, 8> values = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.15f, 0.75f, 0.0f};
    RGBData colour2;
    RGBData colour3;
    bool flag = false;
    std::uint16_t steps = 4;
    std::array<float, 3> tailValues = {0.2f, 0.0f, 0.75f};

    // Member by member: numbers exactly (a NaN differs), points with the toolkit's fuzzy
    // equality, colours byte by byte, the image by format, size and pixel bytes.
    bool operator==(const ParticleSystem& other) const;
    bool operator!=(const ParticleSystem& other) const { return !(*this == other); }

    // Editing several elements at once: differing systems merge to the default system, and a
    // merged system is applied only when it is not the default.
    void mergeMixed(const ParticleSystem& other);
    void applyDefined(const ParticleSystem& merged);

    // The members in order, the image as width, height, format and the bytes of its first plane.
    // Archives before version 90 have no flag. A stored image whose bytes differ from the plane
    // size of its width, height and format is refused with "Error reading from file" and the
    // record keeps its image.
    void write(OutStream& out) const;
    void read(InStream& in);
};
