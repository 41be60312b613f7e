#include "components/lx_engine/playback/gradient_noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::array<std::uint8_t, 256> referencePermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// The permutation twice, so hashes of a lattice index plus one stay inside.
const std::array<std::int32_t, 512>& doubledPermutation()
{
    static const std::array<std::int32_t, 512> table = [] {
        std::array<std::int32_t, 512> doubled{};
        for (int i = 0; i < 512; ++i)
            doubled[i] = referencePermutation[i & 255];
        return doubled;
    }();
    return table;
}

float noiseFade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float noiseLerp(float t, float a, float b)
{
    return a + t * (b - a);
}

float noiseGrad(int hash, float x, float y, float z)
{
    const int h = hash & 15;
    const float first = h < 8 ? x : y;
    const float second = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((hash & 1) ? -first : first) + ((hash & 2) ? -second : second);
}

int noisePermutation(int index)
{
    return referencePermutation[index & 255];
}

// One corner of the simplex: 0 outside its radius.
float simplexCorner(int hash, float x, float y, float z)
{
    float t = 0.6f - x * x - y * y - z * z;
    if (t < 0)
        return 0;
    t *= t;
    return t * t * noiseGrad(hash, x, y, z);
}

} // namespace

float perlinNoise3(float x, float y, float z)
{
    const std::array<std::int32_t, 512>& p = doubledPermutation();
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const float fz = std::floor(z);
    const int X = int(fx) & 255;
    const int Y = int(fy) & 255;
    const int Z = int(fz) & 255;
    x -= fx;
    y -= fy;
    z -= fz;
    const float u = noiseFade(x);
    const float v = noiseFade(y);
    const float w = noiseFade(z);
    const int A = p[X] + Y;
    const int AA = p[A] + Z;
    const int AB = p[A + 1] + Z;
    const int B = p[X + 1] + Y;
    const int BA = p[B] + Z;
    const int BB = p[B + 1] + Z;
    return noiseLerp(
        w,
        noiseLerp(v, noiseLerp(u, noiseGrad(p[AA], x, y, z), noiseGrad(p[BA], x - 1, y, z)),
                  noiseLerp(u, noiseGrad(p[AB], x, y - 1, z), noiseGrad(p[BB], x - 1, y - 1, z))),
        noiseLerp(
            v,
            noiseLerp(u, noiseGrad(p[AA + 1], x, y, z - 1), noiseGrad(p[BA + 1], x - 1, y, z - 1)),
            noiseLerp(u, noiseGrad(p[AB + 1], x, y - 1, z - 1),
                      noiseGrad(p[BB + 1], x - 1, y - 1, z - 1))));
}

float simplexNoise3(float x, float y, float z)
{
    const float s = (x + y + z) * 0.33333334f;
    const int i = int(std::floor(x + s));
    const int j = int(std::floor(y + s));
    const int k = int(std::floor(z + s));
    const float t = float(i + j + k) * 0.16666667f;
    const float x0 = x - (float(i) - t);
    const float y0 = y - (float(j) - t);
    const float z0 = z - (float(k) - t);

    int i1, j1, k1, i2, j2, k2;
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }
    constexpr float g1 = 1.0f / 6.0f;
    constexpr float g2 = 1.0f / 3.0f;
    const auto hash = [&](int di, int dj, int dk) {
        return noisePermutation(i + di + noisePermutation(j + dj + noisePermutation(k + dk)));
    };
    const float n0 = simplexCorner(hash(0, 0, 0), x0, y0, z0);
    const float n1 = simplexCorner(hash(i1, j1, k1), x0 - float(i1) + g1, y0 - float(j1) + g1,
                                   z0 - float(k1) + g1);
    const float n2 = simplexCorner(hash(i2, j2, k2), x0 - float(i2) + g2, y0 - float(j2) + g2,
                                   z0 - float(k2) + g2);
    const float n3 =
        simplexCorner(hash(1, 1, 1), x0 - 1.0f + 0.5f, y0 - 1.0f + 0.5f, z0 - 1.0f + 0.5f);
    return 32.0f * (n0 + n1 + n2 + n3);
}
