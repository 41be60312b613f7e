// The renderer cases of tests/data/frame_array_renderers: payloads read from cases.json and the
// frames that make_expected.py computed for them from the effects' formulas (expected.json), on
// a small grid, row by row.
#pragma once

#include "support/test_data_dir.h"

#include "model/programming/colour_gradient.h"
#include "model/programming/gradient_mesh_params.h"
#include "model/programming/perlin_noise_params.h"
#include "model/programming/ripple_params.h"
#include "programming/presets/frame_array_renderer.h"
#include "zelkor_core/rgb_data.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace RendererCases {

inline QJsonObject readJson(const QString& name)
{
    QFile file(testDataPath(QStringLiteral("frame_array_renderers/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline const QJsonObject& cases()
{
    static const QJsonObject table = readJson(QStringLiteral("cases.json"));
    return table;
}

inline const QJsonObject& expected()
{
    static const QJsonObject table = readJson(QStringLiteral("expected.json"));
    return table;
}

inline RGBData colourOf(const QJsonArray& c, int first = 0)
{
    return RGBData(std::uint8_t(c[first].toInt()), std::uint8_t(c[first + 1].toInt()),
                   std::uint8_t(c[first + 2].toInt()), std::uint8_t(c[first + 3].toInt()),
                   std::uint8_t(c[first + 4].toInt()), std::uint8_t(c[first + 5].toInt()));
}

// Points {position, six colour bytes}, added in order.
inline ColourGradient gradientOf(const QJsonArray& points)
{
    ColourGradient gradient;
    for (const QJsonValue& point : points) {
        const QJsonArray p = point.toArray();
        gradient.addPoint(std::uint16_t(p[0].toInt()), colourOf(p, 1));
    }
    return gradient;
}

inline std::uint32_t u32(const QJsonObject& o, const char* key)
{
    return std::uint32_t(o.value(QLatin1String(key)).toDouble());
}

inline GradientMeshParams meshPayload(const QJsonObject& o)
{
    GradientMeshParams p;
    for (const QJsonValue& c : o.value(QLatin1String("colours")).toArray())
        p.colours.push_back(colourOf(c.toArray()));
    p.period.periodMode = o.value(QLatin1String("isPeriod")).toBool();
    p.period.periodOrCount = u32(o, "periodOrCount");
    p.meshWidth = std::uint16_t(u32(o, "columns"));
    p.meshHeight = std::uint16_t(u32(o, "rows"));
    p.flag1 = std::uint8_t(u32(o, "useGradient"));
    p.value1 = std::uint16_t(u32(o, "stopCount"));
    p.word1 = u32(o, "stopJitter");
    p.word2 = u32(o, "depth");
    p.flag2 = std::uint8_t(u32(o, "pulse"));
    p.value2 = std::uint16_t(u32(o, "pulseRate"));
    p.value3 = std::uint16_t(u32(o, "seed"));
    return p;
}

inline PerlinNoiseParams noisePayload(const QJsonObject& o)
{
    PerlinNoiseParams p;
    p.gradient = gradientOf(o.value(QLatin1String("gradient")).toArray());
    p.period.periodMode = o.value(QLatin1String("isPeriod")).toBool();
    p.period.periodOrCount = u32(o, "periodOrCount");
    p.phaseShift = std::uint16_t(u32(o, "phaseShift"));
    p.xScale = float(o.value(QLatin1String("xScale")).toDouble());
    p.yScale = float(o.value(QLatin1String("yScale")).toDouble());
    p.rate = float(o.value(QLatin1String("rate")).toDouble());
    p.depth = std::uint16_t(u32(o, "depth"));
    p.value1 = std::uint8_t(u32(o, "noiseType"));
    p.seed = std::uint16_t(u32(o, "seed"));
    return p;
}

inline RippleParams ripplePayload(const QJsonObject& o)
{
    RippleParams p;
    p.period.periodMode = o.value(QLatin1String("isPeriod")).toBool();
    p.period.periodOrCount = u32(o, "periodOrCount");
    p.colour = colourOf(o.value(QLatin1String("background")).toArray());
    p.gradient = gradientOf(o.value(QLatin1String("gradient")).toArray());
    p.antiAliasing = std::uint16_t(u32(o, "antiAliasing"));
    p.rippleFade = std::uint16_t(u32(o, "rippleFade"));
    p.ripples = std::uint16_t(u32(o, "rippleCount"));
    p.speed = float(o.value(QLatin1String("speed")).toDouble());
    p.width = std::uint16_t(u32(o, "rippleWidth"));
    p.rippleType = std::uint16_t(u32(o, "rippleType"));
    p.rippleLifetime = std::int32_t(o.value(QLatin1String("rippleLifetime")).toDouble());
    p.positionSeed = std::uint16_t(u32(o, "positionSeed"));
    p.infinite = std::uint16_t(u32(o, "infinite"));
    return p;
}

inline int gridWidth()
{
    return cases().value(QLatin1String("grid")).toArray()[0].toInt();
}
inline int gridHeight()
{
    return cases().value(QLatin1String("grid")).toArray()[1].toInt();
}

inline std::string describe(const RGBData& c)
{
    return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue) +
           " " + std::to_string(c.level) + " " + std::to_string(c.temperature) + " " +
           std::to_string(c.mask);
}

// Every case of the family: the renderer's colours against the table's, all six bytes;
// `tolerance` levels of red, green and blue are allowed (alpha, temperature and mask exact).
template <class MakeRenderer>
void expectFamilyMatches(const char* family, MakeRenderer makeRenderer, int tolerance = 0)
{
    const QJsonArray list = cases().value(QLatin1String(family)).toArray();
    ASSERT_FALSE(list.isEmpty()) << "no " << family << " cases: tests/data not found";
    const QJsonObject frames = expected().value(QLatin1String(family)).toObject();
    for (const QJsonValue& value : list) {
        const QJsonObject c = value.toObject();
        const QString name = c.value(QLatin1String("name")).toString();
        const QJsonArray phases = c.value(QLatin1String("phases")).toArray();
        const QJsonArray wanted = frames.value(name).toArray();
        ASSERT_EQ(wanted.size(), phases.size()) << name.toStdString();
        makeRenderer(c, [&](const FrameArrayRenderer& renderer) {
            for (int f = 0; f < phases.size(); ++f) {
                const double phase = phases[f].toDouble();
                const QJsonArray cells = wanted[f].toArray();
                for (int y = 0; y < gridHeight(); ++y) {
                    for (int x = 0; x < gridWidth(); ++x) {
                        const RGBData want = colourOf(cells[y * gridWidth() + x].toArray());
                        const RGBData got = renderer.colourAt(x, y, phase);
                        const auto near = [tolerance](int a, int b) {
                            return a - b <= tolerance && b - a <= tolerance;
                        };
                        EXPECT_TRUE(near(got.red, want.red) && near(got.green, want.green) &&
                                    near(got.blue, want.blue) && got.level == want.level &&
                                    got.temperature == want.temperature && got.mask == want.mask)
                            << name.toStdString() << " phase " << phase << " cell (" << x << ", "
                            << y << "): got " << describe(got) << ", expected " << describe(want);
                    }
                }
            }
        });
    }
}

} // namespace RendererCases
