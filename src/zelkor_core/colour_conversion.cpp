#include "zelkor_core/colour_conversion.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint64_t kOne16 = 0x10000;
constexpr uint64_t kOne20 = 0x100000;

// Chooses the hue sector k and the fraction f within it from the distances of each component
// to the maximum (dr, dg, db; the largest component has the smallest distance). q scales a
// distance to a fraction of the largest distance. Ties fall the same way in every number form.
template <typename T, typename Q> void pickSector(T dr, T dg, T db, T one, Q q, T* k, T* f)
{
    if (dr < dg) {
        if (dr < db) {
            if (dg < db) {
                *k = 0;
                *f = one - q(dg);
            } else {
                *k = 5;
                *f = q(db);
            }
        } else {
            *k = 4;
            *f = one - q(dr);
        }
    } else if (dg >= db) {
        *k = 3;
        *f = q(dg);
    } else if (dr < db) {
        *k = 1;
        *f = q(dr);
    } else {
        *k = 2;
        *f = one - q(db);
    }
}

// The pure colour of a sector, with 'one' full scale and x the rising or falling component.
template <typename T> void sectorColour(int k, T x, T one, T* r, T* g, T* b)
{
    switch (k) {
    case 0:
        *r = one;
        *g = x;
        *b = 0;
        break;
    case 1:
        *r = one - x;
        *g = one;
        *b = 0;
        break;
    case 2:
        *r = 0;
        *g = one;
        *b = x;
        break;
    case 3:
        *r = 0;
        *g = one - x;
        *b = one;
        break;
    case 4:
        *r = x;
        *g = 0;
        *b = one;
        break;
    default:
        *r = one;
        *g = 0;
        *b = one - x;
        break;
    }
}

// Integer RGB already on a common scale (full = one) to HSV without rounding terms; hueBias is
// added before the final division by six.
void integerRgbToHsv(uint64_t r, uint64_t g, uint64_t b, uint64_t one, uint64_t hueBias,
                     uint32_t* h, uint32_t* s, uint32_t* v)
{
    const uint64_t m = std::max({r, g, b});
    *v = uint32_t(m);
    if (m == 0) {
        *h = *s = 0;
        return;
    }
    const uint64_t dr = one - r * one / m, dg = one - g * one / m, db = one - b * one / m;
    const uint64_t d = std::max({dr, dg, db});
    *s = uint32_t(d);
    if (d == 0) {
        *h = 0;
        return;
    }
    uint64_t k = 0, f = 0;
    pickSector<uint64_t>(
        dr, dg, db, one, [d, one](uint64_t x) { return x * one / d; }, &k, &f);
    *h = uint32_t((k * one + f + hueBias) / 6);
}

uint32_t clampTo(uint32_t x, uint32_t limit)
{
    return x > limit ? limit : x;
}

} // namespace

void rgbToHsv(uint32_t r, uint32_t g, uint32_t b, uint32_t* h, uint32_t* s, uint32_t* v)
{
    const uint64_t rr = clampTo(r, 255), gg = clampTo(g, 255), bb = clampTo(b, 255);
    const uint64_t m = std::max({rr, gg, bb});
    const uint64_t vv = ((m << 16) | 127) / 255;
    *v = uint32_t(vv);
    if (m == 0) {
        *h = *s = 0;
        return;
    }
    auto norm = [vv](uint64_t x) { return (x * kOne16 + vv / 2) / vv; };
    const uint64_t dr = 255 - norm(rr), dg = 255 - norm(gg), db = 255 - norm(bb);
    const uint64_t d = std::max({dr, dg, db});
    *s = uint32_t(((d << 16) | 127) / 255);
    if (d == 0) {
        *h = 0;
        return;
    }
    uint64_t k = 0, f = 0;
    pickSector<uint64_t>(
        dr, dg, db, kOne16, [d](uint64_t x) { return (x * kOne16 + d / 2) / d; }, &k, &f);
    *h = uint32_t((k * kOne16 + f + 3) / 6);
}

void rgbToHsv16(uint32_t r, uint32_t g, uint32_t b, uint32_t* h, uint32_t* s, uint32_t* v)
{
    const uint32_t one = uint32_t(kOne16);
    integerRgbToHsv(clampTo(r, one), clampTo(g, one), clampTo(b, one), kOne16, 0, h, s, v);
}

void rgbToHsv20(uint32_t r, uint32_t g, uint32_t b, uint32_t* h, uint32_t* s, uint32_t* v)
{
    auto scale = [](uint32_t x) { return uint64_t(clampTo(x, 255)) * kOne20 / 255; };
    integerRgbToHsv(scale(r), scale(g), scale(b), kOne20, 3, h, s, v);
}

void hsvToRgb(uint32_t h, uint32_t s, uint32_t v, uint32_t* r, uint32_t* g, uint32_t* b)
{
    // Saturation and value beyond 1.0 would underflow the blend below; they count as 1.0.
    const uint32_t sat = clampTo(s, uint32_t(kOne16)), val = clampTo(v, uint32_t(kOne16));
    const uint32_t t = (h & 0xFFFF) * 6;
    const int k = int(t >> 16);
    const uint32_t x = (255 * (t & 0xFFFF) + 64770) >> 16;
    uint32_t c[3];
    sectorColour<uint32_t>(k, x, 255, &c[0], &c[1], &c[2]);
    for (uint32_t& part : c) {
        const uint32_t white = 255 - (((255 - part) * sat + 0x8000) >> 16);
        part = (white * val + 0x8000) >> 16;
    }
    *r = c[0];
    *g = c[1];
    *b = c[2];
}

void hsvToRgb16(uint32_t h, uint32_t s, uint32_t v, uint32_t* r, uint32_t* g, uint32_t* b)
{
    const uint64_t sat = clampTo(s, uint32_t(kOne16)), val = clampTo(v, uint32_t(kOne16));
    const uint64_t t = uint64_t(h & 0xFFFF) * 6;
    const int k = int(t >> 16);
    uint64_t c[3];
    sectorColour<uint64_t>(k, t & 0xFFFF, kOne16, &c[0], &c[1], &c[2]);
    for (uint64_t& part : c)
        part = (val * (kOne16 - ((sat * (kOne16 - part)) >> 16))) >> 16;
    *r = uint32_t(c[0]);
    *g = uint32_t(c[1]);
    *b = uint32_t(c[2]);
}

void rgbToHsvF(float r, float g, float b, float* h, float* s, float* v)
{
    r = std::min(r, 1.0f);
    g = std::min(g, 1.0f);
    b = std::min(b, 1.0f);
    const float m = std::max({r, g, b});
    *v = m;
    if (m == 0) {
        *h = *s = 0;
        return;
    }
    const float dr = 1 - r / m, dg = 1 - g / m, db = 1 - b / m;
    const float d = std::max({dr, dg, db});
    *s = d;
    if (d == 0) {
        *h = 0;
        return;
    }
    float k = 0, f = 0;
    pickSector<float>(
        dr, dg, db, 1.0f, [d](float x) { return x / d; }, &k, &f);
    *h = (k + f) / 6;
}

void hsToRgbF(float h, float s, float* r, float* g, float* b)
{
    h -= std::floor(h);
    const float t = 6 * h;
    int k = int(std::floor(t));
    float x = t - float(k);
    if (k >= 6) { // a hue just below 1 can round up to a full turn
        k = 0;
        x = 0;
    }
    float c[3];
    sectorColour<float>(k, x, 1.0f, &c[0], &c[1], &c[2]);
    for (float& part : c)
        part = 1 - (1 - part) * s;
    *r = c[0];
    *g = c[1];
    *b = c[2];
}

void hsvToRgbF(float h, float s, float v, float* r, float* g, float* b)
{
    hsToRgbF(h, s, r, g, b);
    *r *= v;
    *g *= v;
    *b *= v;
}
