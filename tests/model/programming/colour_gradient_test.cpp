#include "model/programming/colour_gradient.h"

#include "../model_stream_support.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;

namespace {

const RGBData gradientRed = RGBData::fromRgb(255, 0, 0);
const RGBData gradientBlue = RGBData::fromRgb(0, 0, 255);
const RGBData gradientGreen = RGBData::fromRgb(0, 255, 0);
const RGBData gradientWhite(255, 255, 255, 255, 128, 0x1F);
const RGBData incompleteColour(10, 20, 30, 40, 50, 0x07);

// A stored point: position, id, colour bytes, word.
Bytes& storedGradientPoint(Bytes& b, quint16 position, quint16 id, const RGBData& c, quint16 word)
{
    return b.u16(position)
        .u16(id)
        .u8(c.red)
        .u8(c.green)
        .u8(c.blue)
        .u8(c.level)
        .u8(c.temperature)
        .u8(c.mask)
        .u16(word);
}

ColourGradient gradientAt(const QByteArray& bytes, quint16 version)
{
    ColourGradient g;
    EXPECT_TRUE(ModelTest::readBytes(bytes, version, [&](InStream& in) { g.read(in); }));
    return g;
}

// Each point's id appears in the index at its position, and nothing else does.
void expectGradientIndexWhole(const ColourGradient& g)
{
    ASSERT_EQ(g.getPoints().size(), g.getIdToPosition().size());
    for (const auto& [position, point] : g.getPoints()) {
        const auto it = g.getIdToPosition().find(point.id);
        ASSERT_NE(it, g.getIdToPosition().end());
        EXPECT_EQ(it->second, position);
    }
}

ColourGradient redToBlueGradient()
{
    ColourGradient g;
    g.addPoint(0, gradientRed);
    g.addPoint(100, gradientBlue);
    return g;
}

} // namespace

TEST(ColourGradient, AddPointIntoAnEmptyGradient)
{
    ColourGradient g;
    EXPECT_FALSE(g.hasPoints());
    EXPECT_EQ(g.addPoint(500, incompleteColour), 0u);
    EXPECT_EQ(g.getPoint(0).colour, gradientWhite);
    EXPECT_EQ(g.getPoint(0).word, 0x8000);
    ColourGradient h;
    EXPECT_EQ(h.addPoint(500, gradientRed), 0u);
    EXPECT_EQ(h.getPoint(0).colour, gradientRed);
    EXPECT_TRUE(h.hasPoints());
}

TEST(ColourGradient, IncompleteColoursCopyThePointAboveOrTheLast)
{
    ColourGradient g;
    g.addPoint(0, gradientRed);
    g.addPoint(1000, gradientBlue);
    const auto between = g.addPoint(500, incompleteColour);
    EXPECT_EQ(g.getPoint(between).colour, gradientBlue);
    const auto beyond = g.addPoint(2000, incompleteColour);
    EXPECT_EQ(g.getPoint(beyond).colour, gradientBlue);
    g.setPointColour(beyond, gradientGreen);
    const auto last = g.addPoint(3000, incompleteColour);
    EXPECT_EQ(g.getPoint(last).colour, gradientGreen);
    expectGradientIndexWhole(g);
}

TEST(ColourGradient, AddAtAnOccupiedPosition)
{
    ColourGradient g;
    const auto id = g.addPoint(10, gradientRed);
    g.addPoint(20, gradientBlue);
    EXPECT_EQ(g.addPoint(10, incompleteColour), id);
    EXPECT_EQ(g.getPoint(id).colour, gradientRed);
    EXPECT_EQ(g.addPoint(10, gradientGreen), id);
    EXPECT_EQ(g.getPoint(id).colour, gradientGreen);
    EXPECT_EQ(g.getPoint(id).word, 0x8000);
    EXPECT_EQ(g.getPoints().size(), 2u);
}

TEST(ColourGradient, IdsAreNotReusedWhileAHigherOneExists)
{
    ColourGradient g;
    g.addPoint(0, gradientRed);
    g.addPoint(10, gradientRed);
    const auto top = g.addPoint(20, gradientRed);
    EXPECT_EQ(top, 2u);
    g.removePoint(top);
    EXPECT_EQ(g.addPoint(30, gradientRed), 2u);
    g.removePoint(0);
    EXPECT_EQ(g.addPoint(40, gradientRed), 3u);
    expectGradientIndexWhole(g);
}

TEST(ColourGradient, LookupsOfMissingIdsThrow)
{
    ColourGradient g = redToBlueGradient();
    EXPECT_EQ(ModelTest::errorOf([&] { g.getPoint(7); }), "Invalid colour gradient point lookup");
    EXPECT_EQ(ModelTest::errorOf([&] { g.getPosition(7); }),
              "Invalid colour gradient point lookup");
    EXPECT_EQ(g.getPosition(1), 100);
}

TEST(ColourGradientDeathTest, ChangesOfMissingIdsAreAssertions)
{
    ColourGradient g = redToBlueGradient();
    EXPECT_DEATH(g.removePoint(9), "Assert: 'iPosition != idToPosition.end\\(\\)' is FALSE");
    EXPECT_DEATH(g.movePoint(9, 1), "Assert: 'iPosition != idToPosition.end\\(\\)' is FALSE");
    EXPECT_DEATH(g.setPointColour(9, gradientRed),
                 "Assert: 'iPosition != idToPosition.end\\(\\)' is FALSE.*colour_gradient");
}

TEST(ColourGradient, MovePoint)
{
    ColourGradient g;
    const auto a = g.addPoint(100, gradientRed);
    g.addPoint(110, gradientBlue);
    g.addPoint(111, gradientBlue);
    EXPECT_EQ(g.movePoint(a, 0), 100);
    EXPECT_EQ(g.movePoint(a, 10), 112);
    EXPECT_EQ(g.getPosition(a), 112);
    EXPECT_EQ(g.getPoint(a).colour, gradientRed);
    EXPECT_EQ(g.getPoint(a).word, 0x8000);
    expectGradientIndexWhole(g);

    ColourGradient top;
    const auto b = top.addPoint(65530, gradientRed);
    EXPECT_EQ(top.movePoint(b, 100), 65535);
    const auto c = top.addPoint(65534, gradientBlue);
    // Clamped onto 65535, searching down meets its own position: it stays.
    EXPECT_EQ(top.movePoint(c, 30), 65534);
    const auto far = top.addPoint(65500, gradientGreen);
    EXPECT_EQ(top.movePoint(far, 100), 65533);
    // Only the point's own position is free: it stays.
    ColourGradient crowded;
    const auto d = crowded.addPoint(65533, gradientRed);
    crowded.addPoint(65534, gradientRed);
    crowded.addPoint(65535, gradientRed);
    EXPECT_EQ(crowded.movePoint(d, 5), 65533);
    expectGradientIndexWhole(crowded);

    ColourGradient bottom;
    bottom.addPoint(0, gradientRed);
    bottom.addPoint(1, gradientRed);
    const auto e = bottom.addPoint(5, gradientBlue);
    EXPECT_EQ(bottom.movePoint(e, -100), 2);
    const auto f = bottom.addPoint(3, gradientGreen);
    // Down to 0 all taken: the search turns up from 2 and meets its own position.
    EXPECT_EQ(bottom.movePoint(f, -1), 3);
    const auto k = bottom.addPoint(10, gradientGreen);
    bottom.addPoint(4, gradientGreen);
    EXPECT_EQ(bottom.movePoint(k, -9), 5);
    ColourGradient edge;
    const auto h = edge.addPoint(0, gradientRed);
    EXPECT_EQ(edge.movePoint(h, -5), 0);
}

TEST(ColourGradient, ColourAtWithoutNormalisation)
{
    ColourGradient empty;
    EXPECT_EQ(empty.colourAt(5, false, nullptr), RGBData());

    ColourGradient g = redToBlueGradient();
    std::uint32_t intensity = 77;
    const RGBData middle = g.colourAt(50, false, &intensity);
    EXPECT_EQ(middle, RGBData(128, 0, 127, 255, 128, 0x1F));
    EXPECT_EQ(intensity, 77u);

    ColourGradient offset;
    offset.addPoint(10, RGBData(1, 2, 3, 4, 5, 0x1F));
    offset.addPoint(20, RGBData(9, 8, 7, 6, 25, 0x1F));
    EXPECT_EQ(offset.colourAt(0, false, nullptr), RGBData(1, 2, 3, 4, 5, 0x1F));
    EXPECT_EQ(offset.colourAt(10, false, nullptr), RGBData(1, 2, 3, 4, 5, 0x1F));
    EXPECT_EQ(offset.colourAt(20, false, nullptr), RGBData(9, 8, 7, 6, 25, 0x1F));
    EXPECT_EQ(offset.colourAt(30, false, nullptr), RGBData(9, 8, 7, 6, 25, 0x1F));
    EXPECT_EQ(offset.colourAt(15, false, nullptr), RGBData(5, 5, 5, 255, 15, 0x1F));

    ColourGradient one;
    one.addPoint(300, RGBData(1, 2, 3, 4, 5, 0x1F));
    EXPECT_EQ(one.colourAt(0, false, nullptr), RGBData(1, 2, 3, 4, 5, 0x1F));
}

TEST(ColourGradient, ColourAtWithNormalisation)
{
    ColourGradient g;
    g.addPoint(0, RGBData(100, 50, 0, 200, 100, 0x1F));
    g.addPoint(1000, RGBData(255, 255, 255, 255, 128, 0x1F));
    std::uint32_t intensity = 0;
    EXPECT_EQ(g.colourAt(0, true, &intensity), RGBData(255, 128, 0, 200, 100, 0x1F));
    EXPECT_EQ(intensity, 25700u);
    EXPECT_EQ(g.colourAt(1000, true, &intensity), RGBData(255, 255, 255, 255, 128, 0x1F));
    EXPECT_EQ(intensity, 65536u);
    // Halfway: the truncating normalisation of each end (255,127,0) and (255,255,255).
    const RGBData half = g.colourAt(500, true, &intensity);
    EXPECT_EQ(half, RGBData(255, 191, 127, 255, 114, 0x1F));
    EXPECT_EQ(intensity, 25700u + (65536u - 25700u) / 2);

    ColourGradient black;
    black.addPoint(0, RGBData(0, 0, 0, 255, 128, 0x1F));
    EXPECT_EQ(black.colourAt(0, true, &intensity), RGBData(0, 0, 0, 255, 128, 0x1F));
    EXPECT_EQ(intensity, 0u);
    EXPECT_EQ(black.colourAt(0, true, nullptr), RGBData(0, 0, 0, 255, 128, 0x1F));
}

TEST(ColourGradient, StopsAndConstructionFromStops)
{
    const ColourGradient g(ColourGradient::Stops{{0.0, gradientRed}, {1.0, gradientBlue}});
    ASSERT_EQ(g.getPoints().size(), 2u);
    EXPECT_EQ(g.getPoints().at(0).id, 0u);
    EXPECT_EQ(g.getPoints().at(65535).id, 1u);
    EXPECT_EQ(g.stops(), (ColourGradient::Stops{{0.0, gradientRed}, {1.0, gradientBlue}}));
    const ColourGradient half(ColourGradient::Stops{{0.5, gradientGreen}});
    EXPECT_EQ(half.getPosition(0), 32767);
    EXPECT_TRUE(ColourGradient().stops().empty());
}

TEST(ColourGradient, StopsCacheFollowsChanges)
{
    ColourGradient g = redToBlueGradient();
    EXPECT_EQ(g.stops().size(), 2u);
    g.addPoint(50, gradientGreen);
    EXPECT_EQ(g.stops().size(), 3u);
    g.setPointColour(2, gradientRed);
    EXPECT_EQ(g.stops().at(50.0 / 65535.0), gradientRed);
    g.movePoint(2, 10);
    EXPECT_EQ(g.stops().count(60.0 / 65535.0), 1u);
    g.removePoint(2);
    EXPECT_EQ(g.stops().size(), 2u);
    g.clear();
    EXPECT_TRUE(g.stops().empty());
    EXPECT_FALSE(g.hasPoints());
}

TEST(ColourGradient, Equality)
{
    EXPECT_EQ(redToBlueGradient(), redToBlueGradient());
    ColourGradient recoloured = redToBlueGradient();
    recoloured.setPointColour(0, gradientGreen);
    EXPECT_NE(recoloured, redToBlueGradient());
    ColourGradient moved = redToBlueGradient();
    moved.movePoint(1, 1);
    EXPECT_NE(moved, redToBlueGradient());
    // Same positions and colours, other ids.
    ColourGradient other;
    other.addPoint(100, gradientBlue);
    other.addPoint(0, gradientRed);
    EXPECT_NE(other, redToBlueGradient());
    ColourGradient cached = redToBlueGradient();
    cached.stops();
    EXPECT_EQ(cached, redToBlueGradient());
}

TEST(ColourGradient, StreamFormByteForByte)
{
    ColourGradient g = redToBlueGradient();
    g.setPointColour(1, RGBData(1, 2, 3, 4, 5, 0x06));
    const QByteArray bytes = ModelTest::writeBytes([&](OutStream& out) { g.write(out); });
    Bytes expected;
    expected.u16(2);
    storedGradientPoint(expected, 0, 0, gradientRed, 0x8000);
    storedGradientPoint(expected, 100, 1, RGBData(1, 2, 3, 4, 5, 0x06), 0x8000);
    EXPECT_EQ(bytes.toHex().toStdString(), expected.bytes().toHex().toStdString());
    EXPECT_EQ(gradientAt(bytes, ModelTest::currentVersion), g);
    EXPECT_EQ(ModelTest::binaryRoundTrip(g), g);
}

TEST(ColourGradient, IdsAreStoredInSixteenBits)
{
    Bytes stored;
    stored.u16(1);
    storedGradientPoint(stored, 7, 0x1234, gradientRed, 0x55);
    const ColourGradient g = gradientAt(stored.bytes(), ModelTest::currentVersion);
    EXPECT_EQ(g.getPoint(0x1234).word, 0x55);
    EXPECT_EQ(ModelTest::writeBytes([&](OutStream& out) { g.write(out); }), stored.bytes());
}

TEST(ColourGradient, OldMaskBytes)
{
    for (const auto& [stored, read] :
         {std::pair<quint8, quint8>{1, 0x1F}, {0, 0}, {2, 0}, {0x1F, 0}}) {
        Bytes b;
        b.u16(1);
        storedGradientPoint(b, 0, 0, RGBData(1, 2, 3, 4, 5, stored), 0);
        EXPECT_EQ(gradientAt(b.bytes(), 102).getPoint(0).colour.mask, read) << int(stored);
        EXPECT_EQ(gradientAt(b.bytes(), 103).getPoint(0).colour.mask, stored) << int(stored);
    }
}

TEST(ColourGradient, ReadKeepsTheIndexWhole)
{
    // Position 10 twice: the later point replaces the earlier one and its id leaves the index.
    Bytes samePosition;
    samePosition.u16(2);
    storedGradientPoint(samePosition, 10, 4, gradientRed, 0);
    storedGradientPoint(samePosition, 10, 5, gradientBlue, 0);
    const ColourGradient a = gradientAt(samePosition.bytes(), ModelTest::currentVersion);
    expectGradientIndexWhole(a);
    EXPECT_EQ(a.getPoints().size(), 1u);
    EXPECT_EQ(a.getPoint(5).colour, gradientBlue);
    EXPECT_EQ(ModelTest::errorOf([&] { a.getPoint(4); }), "Invalid colour gradient point lookup");

    // Id 3 twice: the later point takes the largest id + 1.
    Bytes sameId;
    sameId.u16(3);
    storedGradientPoint(sameId, 10, 3, gradientRed, 0);
    storedGradientPoint(sameId, 20, 7, gradientGreen, 0);
    storedGradientPoint(sameId, 30, 3, gradientBlue, 0);
    const ColourGradient b = gradientAt(sameId.bytes(), ModelTest::currentVersion);
    expectGradientIndexWhole(b);
    EXPECT_EQ(b.getPoints().size(), 3u);
    EXPECT_EQ(b.getPosition(3), 10);
    EXPECT_EQ(b.getPosition(8), 30);

    // A repeated position whose id is also taken elsewhere.
    Bytes both;
    both.u16(3);
    storedGradientPoint(both, 10, 1, gradientRed, 0);
    storedGradientPoint(both, 20, 2, gradientGreen, 0);
    storedGradientPoint(both, 10, 2, gradientBlue, 0);
    const ColourGradient c = gradientAt(both.bytes(), ModelTest::currentVersion);
    expectGradientIndexWhole(c);
    EXPECT_EQ(c.getPoints().size(), 2u);
    EXPECT_EQ(c.getPosition(2), 20);
    EXPECT_EQ(c.getPosition(3), 10);
}

TEST(ColourGradient, TruncatedStreamFails)
{
    Bytes b;
    b.u16(2);
    storedGradientPoint(b, 0, 0, gradientRed, 0);
    ColourGradient g;
    EXPECT_EQ(ModelTest::errorOf([&] {
                  ModelTest::readBytes(b.bytes(), ModelTest::currentVersion,
                                       [&](InStream& in) { g.read(in); });
              }),
              "Error reading from file");
}
