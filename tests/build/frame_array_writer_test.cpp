#include "build/frame_array_writer.h"
#include "build/mapped_file.h"
#include "build/mapped_file_ref.h"

#include "frame_file_support.h"
#include "frame_project_support.h"

#include <gtest/gtest.h>

namespace {

class FrameArrayWriterTest : public FrameProjectTest
{
protected:
    FrameFolder folder;
};

TEST_F(FrameArrayWriterTest, ACellGetsOnePixelPerDistinctColourModelInFirstMetOrder)
{
    const Archive::ObjectId wash = addModel({{}});
    const Archive::ObjectId bar = addModel({{}, {}});
    const Archive::ObjectId dimmer = addModel({ColourDefinition{false}});
    // A model whose first definition mixes no colour and whose second does.
    const Archive::ObjectId mixed = addModel({ColourDefinition{false}, {}});
    const auto washA = addFixture(wash);
    const auto washB = addFixture(wash);
    const auto barA = addFixture(bar);
    const auto plain = addFixture(dimmer);
    const auto mixedA = addFixture(mixed);
    const auto mixedB = addFixture(mixed);

    struct Case
    {
        const char* name;
        std::vector<std::vector<std::uint32_t>> cells;
        std::uint32_t pixelCount;
        // Per cell: first pixel and models.
        std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> layout;
    };
    const Case cases[] = {
        {"no cells", {}, 0, {}},
        {"two elements of one model", {{washA[0], washB[0]}}, 1, {{0, {wash}}}},
        {"two models", {{barA[1], washA[0], barA[0]}}, 2, {{0, {bar, wash}}}},
        {"cell after cell",
         {{washA[0]}, {barA[0], washB[0]}, {barA[1]}},
         4,
         {{0, {wash}}, {1, {bar, wash}}, {3, {bar}}}},
        {"no colour", {{plain[0]}, {washA[0]}}, 1, {{0, {}}, {0, {wash}}}},
        {"colour-less element of a model met before",
         {{mixedA[1]}, {mixedB[0]}},
         2,
         {{0, {mixed}}, {1, {mixed}}}},
        {"colour-less element met first", {{mixedA[0]}, {mixedA[1]}}, 1, {{0, {}}, {0, {mixed}}}},
        {"missing and foreign elements", {{1999, 2000, 65535, washA[0]}}, 1, {{0, {wash}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePixelLayout layout;
        layout.build(rowOfCells(c.cells));
        EXPECT_EQ(layout.pixelCount, c.pixelCount);
        ASSERT_EQ(layout.cells.size(), c.layout.size());
        for (std::size_t i = 0; i < c.layout.size(); ++i) {
            if (!c.layout[i].second.empty())
                EXPECT_EQ(layout.cells[i].firstPixel, c.layout[i].first) << "cell " << i;
            EXPECT_EQ(layout.cells[i].models, c.layout[i].second) << "cell " << i;
        }
    }
}

TEST_F(FrameArrayWriterTest, ModelRangesComeFromTheColourChannels)
{
    ColourDefinition definition;
    definition.ranges[0][0] = 10;
    definition.ranges[0][1] = 200;
    definition.ranges[1][0] = 5;
    definition.ranges[1][1] = 6;
    definition.ranges[2][0] = 300;
    definition.ranges[2][1] = 400;
    definition.invertMask = 0x04;
    const Archive::ObjectId model = addModel({definition});
    FramePixelLayout layout;
    layout.build(rowOfCells({{addFixture(model)[0]}}));
    ASSERT_EQ(layout.modelColours.count(model), 1u);
    const FramePixelLayout::ModelColourRange& range = layout.modelColours.at(model);
    EXPECT_EQ(range.redLow, 10);
    EXPECT_EQ(range.redHigh, 200);
    EXPECT_EQ(range.greenLow, 5);
    EXPECT_EQ(range.greenHigh, 6);
    EXPECT_EQ(range.blueLow, 300);
    EXPECT_EQ(range.blueHigh, 400);
    EXPECT_EQ(range.invertMask, 0x04);
}

TEST(FramePixelLayoutTest, LevelsMapThroughTheRange)
{
    struct Case
    {
        int level;
        std::uint16_t low;
        std::uint16_t high;
        bool inverted;
        int stored;
    };
    const Case cases[] = {
        {0, 10, 200, false, 10},
        {255, 10, 200, false, 200},
        {0, 10, 200, true, 200},
        {255, 10, 200, true, 10},
        {0, 0, 255, false, 0},
        {255, 0, 255, false, 255},
        {128, 0, 255, false, 128},
        {128, 0, 255, true, 127},
        {1, 0, 255, true, 254},
        // 16-bit ranges keep the low byte of the level.
        {255, 0, 0x1234, false, 0x34},
        {0, 0x1234, 0x1234, false, 0x34},
        // A range running downwards.
        {255, 200, 10, false, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePixelLayout::mapLevel(std::uint8_t(c.level), c.low, c.high, c.inverted),
                  c.stored)
            << c.level << " in {" << c.low << ", " << c.high << "}"
            << (c.inverted ? " inverted" : "");
}

TEST_F(FrameArrayWriterTest, WritesEachCellThroughItsModelsIntoTheFile)
{
    ColourDefinition ranged;
    ranged.ranges[0][0] = 10;
    ranged.ranges[0][1] = 200;
    ranged.invertMask = 0x02;
    const Archive::ObjectId plainModel = addModel({{}});
    const Archive::ObjectId rangedModel = addModel({ranged});
    const auto plainFixture = addFixture(plainModel);
    const auto rangedFixture = addFixture(rangedModel);
    const QUuid uuid = QUuid::createUuid();
    const auto cells = rowOfCells({{plainFixture[0], rangedFixture[0]}, {}, {rangedFixture[0]}});

    FrameArrayWriter writer;
    ASSERT_EQ(writer.open(7, folder.path(), uuid, cells, 2), 1);
    EXPECT_EQ(writer.open(7, folder.path(), uuid, cells, 2), -1);
    EXPECT_EQ(writer.pixelCount(), 3u);
    ASSERT_TRUE(writer.handle());
    EXPECT_EQ(writer.handle()->channelsPerFrame(), 9u);
    writer.writeCell(0, 0, 0, 255, 100);
    writer.writeCell(1, 0, 1, 1, 1);
    writer.writeCell(2, 1, 255, 0, 128);
    writer.writeCell(3, 1, 9, 9, 9);
    writer.writeCell(0, 2, 9, 9, 9);
    // Nothing is in place before the last frame is written.
    EXPECT_FALSE(QFileInfo::exists(folder.file(uuid, ".fa")));
    writer.finish();
    writer.writeCell(0, 1, 9, 9, 9);
    EXPECT_EQ(FrameFolder::read(folder.file(uuid, ".fa")),
              frameHeader(MappedFile::magic, 9, 2) +
                  frameBytes({0, 255, 100, 10, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 255, 128}));

    FrameArrayWriter again;
    EXPECT_EQ(again.open(7, folder.path(), uuid, cells, 2), 0);
    EXPECT_FALSE(again.handle());
    again.writeCell(0, 0, 1, 1, 1);
}

TEST_F(FrameArrayWriterTest, AMatrixWithoutCellsMakesAFileWithoutChannels)
{
    const QUuid uuid = QUuid::createUuid();
    {
        FrameArrayWriter writer;
        ASSERT_EQ(writer.open(3, folder.path(), uuid, {}, 30), 1);
        writer.finish();
    }
    EXPECT_EQ(FrameFolder::read(folder.file(uuid, ".fa")), frameHeader(MappedFile::magic, 0, 30));
}

TEST_F(FrameArrayWriterTest, AWriterDestroyedUnfinishedLeavesNoFile)
{
    const auto cells = rowOfCells({{addFixture(addModel({{}}))[0]}});
    const QUuid uuid = QUuid::createUuid();
    {
        FrameArrayWriter writer;
        ASSERT_EQ(writer.open(4, folder.path(), uuid, cells, 5), 1);
        writer.writeCell(0, 0, 1, 2, 3);
    }
    EXPECT_TRUE(folder.names().isEmpty());
    // The table keeps the uuid, and the next write of it starts again.
    FrameArrayWriter writer;
    EXPECT_EQ(writer.open(4, folder.path(), uuid, cells, 5), 1);
}

} // namespace
