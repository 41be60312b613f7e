#include "build/frame_array_file_table.h"
#include "build/frame_array_writer.h"
#include "build/mapped_file.h"
#include "build/mapped_file_ref.h"
#include "protocols/python_script.h"

#include "frame_file_support.h"
#include "frame_project_support.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares every frame of a filtered file with the runs of the same frame of its source, reading
// both through mmap and struct.
const char* const filteredFrameCheck = R"(import mmap, struct, sys
def frames(path):
    f = open(path, 'rb')
    m = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    magic, = struct.unpack('<I', m[0:4])
    channels, count = struct.unpack('>II', m[4:12])
    if magic != 0x5581669b:
        sys.exit('bad magic in ' + path)
    return channels, count, m
sc, sn, s = frames(sys.argv[1])
tc, tn, t = frames(sys.argv[2])
runs = [tuple(int(v) for v in r.split(':')) for r in sys.argv[3:]]
if tn != sn or tc != sum(l for o, l in runs):
    sys.exit('counts %d %d %d %d' % (sc, sn, tc, tn))
for f in range(sn):
    source = s[12 + f * sc:12 + (f + 1) * sc]
    if source[0:0] + b''.join(source[o:o + l] for o, l in runs) != t[12 + f * tc:12 + (f + 1) * tc]:
        sys.exit('frame %d differs' % f)
print('%d frames' % sn)
)";

class FrameArrayFileTableTest : public FrameProjectTest
{
protected:
    // Writes a finished ".fa" file of the counts through the table; frame f, channel c holds
    // (16 f + c) & 0xFF.
    void writeNumbered(std::uint32_t id, const QUuid& uuid, std::uint32_t channels,
                       std::uint32_t frames)
    {
        std::shared_ptr<MappedFileRef> handle;
        ASSERT_EQ(createFrameArrayFile(id, folder.path(), uuid, channels, frames, handle), 1);
        for (std::uint32_t frame = 0; frame < frames; ++frame)
            for (std::uint32_t c = 0; c < channels; ++c)
                handle->data()[frame * channels + c] = std::uint8_t(16 * frame + c);
        handle->finishWrite();
    }
    static QByteArray numbered(std::uint32_t channels, std::uint32_t frames)
    {
        QByteArray bytes;
        for (std::uint32_t frame = 0; frame < frames; ++frame)
            for (std::uint32_t c = 0; c < channels; ++c)
                bytes.append(char(16 * frame + c));
        return bytes;
    }
    QByteArray fileBytes(const QUuid& uuid, const char* extension) const
    {
        return FrameFolder::read(folder.file(uuid, extension));
    }

    FrameFolder folder;
};

TEST_F(FrameArrayFileTableTest, CreateAnswersWhetherThereIsAFileToFill)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const QUuid onDisk = QUuid::createUuid();
    const QByteArray existing = frameHeader(MappedFile::magic, 1, 1) + frameBytes({5});
    folder.write(folder.file(onDisk, ".fa"), existing);

    std::shared_ptr<MappedFileRef> handle;
    EXPECT_EQ(createFrameArrayFile(1, folder.path(), first, 3, 2, handle), 1);
    ASSERT_TRUE(handle);
    handle->finishWrite();
    handle.reset();
    const QByteArray written = fileBytes(first, ".fa");

    struct Case
    {
        const char* name;
        std::uint32_t id;
        QString folder;
        QUuid uuid;
        int result;
    };
    const Case cases[] = {
        {"the uuid in the table", 1, folder.path(), first, 0},
        {"a file already on disk", 2, folder.path(), onDisk, 0},
        {"a folder that does not exist", 3, folder.path() + "missing/", QUuid::createUuid(), -1},
        {"another uuid", 1, folder.path(), second, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<MappedFileRef> made;
        EXPECT_EQ(createFrameArrayFile(c.id, c.folder, c.uuid, 3, 2, made), c.result);
        EXPECT_EQ(bool(made), c.result == 1);
        if (made)
            made->finishWrite();
    }
    // Answering 0 touched neither file; the replaced one is gone.
    EXPECT_EQ(FrameFolder::read(folder.file(onDisk, ".fa")), existing);
    EXPECT_EQ(written.size(), 18);
    EXPECT_FALSE(QFileInfo::exists(folder.file(first, ".fa")));
    EXPECT_TRUE(QFileInfo::exists(folder.file(second, ".fa")));
    const auto reader = openFrameArray(2, folder.path(), -1);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->sample(0, 0), 5);
}

TEST_F(FrameArrayFileTableTest, AReplacedFileStaysReadableUntilItsLastReaderLetsGo)
{
    const Archive::ObjectId id = addFrameArray();
    const QUuid old = frameArray(id)->identifier();
    writeNumbered(id, old, 2, 2);
    auto reader = openFrameArray(id, folder.path(), -1);
    ASSERT_TRUE(reader);
    const QUuid replacement = QUuid::createUuid();
    std::shared_ptr<MappedFileRef> writer;
    ASSERT_EQ(createFrameArrayFile(id, folder.path(), replacement, 1, 1, writer), 1);
    writer->data()[0] = 77;
    writer->finishWrite();
    writer.reset();
    EXPECT_EQ(reader->sample(1, 0xFFFF), 17);
    EXPECT_TRUE(QFileInfo::exists(folder.file(old, ".fa")));
    const auto fresh = openFrameArray(id, folder.path(), -1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->sample(0, 0), 77);
    EXPECT_NE(fresh->file(), reader->file());
    reader.reset();
    EXPECT_FALSE(QFileInfo::exists(folder.file(old, ".fa")));
    EXPECT_TRUE(QFileInfo::exists(folder.file(replacement, ".fa")));
}

TEST_F(FrameArrayFileTableTest, OpenFindsTheFileOfTheFrameArrayAndSharesOneMapping)
{
    const Archive::ObjectId id = addFrameArray();
    const QUuid uuid = frameArray(id)->identifier();
    EXPECT_FALSE(openFrameArray(id, folder.path(), -1));
    EXPECT_FALSE(openFrameArray(999, folder.path(), -1));
    folder.write(folder.file(uuid, ".fa"),
                 frameHeader(MappedFile::magic, 1, 2) + frameBytes({3, 4}));
    EXPECT_FALSE(openFrameArray(id, folder.path(), 0));
    auto first = openFrameArray(id, folder.path(), -1);
    auto second = openFrameArray(id, folder.path(), -1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->file(), second->file());
    EXPECT_EQ(first->file()->openCount(), 2);
    EXPECT_EQ(second->sample(0, 0xFFFF), 4);
    first.reset();
    EXPECT_EQ(second->file()->openCount(), 1);
    const std::shared_ptr<MappedFile> file = second->file();
    second.reset();
    EXPECT_EQ(file->openCount(), 0);
    EXPECT_EQ(file->address(), nullptr);
}

TEST_F(FrameArrayFileTableTest, ClearingTheTableKeepsHandlesReadable)
{
    const Archive::ObjectId id = addFrameArray();
    writeNumbered(id, frameArray(id)->identifier(), 2, 1);
    auto reader = openFrameArray(id, folder.path(), -1);
    ASSERT_TRUE(reader);
    clearFrameArrayFileTable(true);
    EXPECT_EQ(FrameArrayFileTable::entries().size(), 1u);
    clearFrameArrayFileTable(false);
    EXPECT_TRUE(FrameArrayFileTable::entries().empty());
    EXPECT_EQ(reader->sample(1, 0), 1);
    EXPECT_EQ(reader->file()->openCount(), 1);
    reader.reset();
    const auto again = openFrameArray(id, folder.path(), -1);
    ASSERT_TRUE(again);
    EXPECT_EQ(FrameArrayFileTable::entries().size(), 1u);
}

TEST_F(FrameArrayFileTableTest, SettingAsideAndRestoringGivesBackTheNames)
{
    const QUuid uuid = QUuid::createUuid();
    writeNumbered(5, uuid, 6, 2);
    const QUuid slotA = QUuid::createUuid();
    const QUuid slotB = QUuid::createUuid();
    ASSERT_TRUE(createFilteredFrameArrayFile(5, folder.path(), slotA, 0, 3, {{0, 3}}));
    ASSERT_TRUE(createFilteredFrameArrayFile(5, folder.path(), slotB, 39, 3, {{3, 3}}));
    const QStringList names = folder.names();
    EXPECT_EQ(names.size(), 3);
    setAsideFrameArrayFiles(5, folder.path());
    QStringList setAside = {uuid.toString() + ".dfa", slotA.toString() + ".dffa",
                            slotB.toString() + ".dffa"};
    setAside.sort();
    EXPECT_EQ(folder.names(), setAside);
    restoreFrameArrayFiles(5, folder.path());
    EXPECT_EQ(folder.names(), names);
    EXPECT_EQ(fileBytes(uuid, ".fa"), frameHeader(MappedFile::magic, 6, 2) + numbered(6, 2));
    // Without an entry nothing moves.
    setAsideFrameArrayFiles(6, folder.path());
    EXPECT_EQ(folder.names(), names);
}

TEST_F(FrameArrayFileTableTest, FilteredFramesAreTheRunsOfTheSourceFrames)
{
    const QUuid uuid = QUuid::createUuid();
    writeNumbered(8, uuid, 15, 3);
    const QUuid filtered = QUuid::createUuid();
    ASSERT_TRUE(createFilteredFrameArrayFile(8, folder.path(), filtered, 2, 9, {{0, 6}, {12, 3}}));
    QByteArray expected = frameHeader(MappedFile::magic, 9, 3);
    for (int frame = 0; frame < 3; ++frame)
        for (const int c : {0, 1, 2, 3, 4, 5, 12, 13, 14})
            expected.append(char(16 * frame + c));
    EXPECT_EQ(fileBytes(filtered, ".ffa"), expected);
    EXPECT_EQ(FrameArrayFileTable::entries().at(8).controllerSlots[2], filtered);

    const QString script = folder.file("check_filtered.py");
    folder.write(script, filteredFrameCheck);
    EXPECT_EQ(runTool(systemPython(), {script, folder.file(uuid, ".fa"),
                                       folder.file(filtered, ".ffa"), "0:6", "12:3"})
                  .toStdString(),
              "3 frames\n");
}

TEST_F(FrameArrayFileTableTest, FilteringKeepsOneFilePerControllerSlot)
{
    const QUuid uuid = QUuid::createUuid();
    writeNumbered(9, uuid, 6, 1);
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    ASSERT_TRUE(createFilteredFrameArrayFile(9, folder.path(), first, 4, 3, {{3, 3}}));
    // A filtered file already there is taken as it is.
    const QByteArray present = frameHeader(MappedFile::magic, 1, 1) + frameBytes({1});
    folder.write(folder.file(second, ".ffa"), present);
    ASSERT_TRUE(createFilteredFrameArrayFile(9, folder.path(), second, 5, 3, {{0, 3}}));
    EXPECT_EQ(fileBytes(second, ".ffa"), present);
    // A new uuid in a slot replaces the slot's old file.
    const QUuid third = QUuid::createUuid();
    ASSERT_TRUE(createFilteredFrameArrayFile(9, folder.path(), third, 4, 3, {{0, 3}}));
    EXPECT_FALSE(QFileInfo::exists(folder.file(first, ".ffa")));
    EXPECT_EQ(fileBytes(third, ".ffa"), frameHeader(MappedFile::magic, 3, 1) + numbered(3, 1));
    removeFilteredFrameArrayFile(9, folder.path(), 4);
    EXPECT_FALSE(QFileInfo::exists(folder.file(third, ".ffa")));
    EXPECT_TRUE(FrameArrayFileTable::entries().at(9).controllerSlots[4].isNull());
    EXPECT_EQ(FrameArrayFileTable::entries().at(9).controllerSlots[5], second);
}

TEST_F(FrameArrayFileTableTest, FilteringRefusesWhatItCannotRead)
{
    const QUuid uuid = QUuid::createUuid();
    EXPECT_FALSE(createFilteredFrameArrayFile(10, folder.path(), uuid, 0, 3, {{0, 3}}));
    const QUuid source = QUuid::createUuid();
    writeNumbered(10, source, 3, 1);
    EXPECT_FALSE(createFilteredFrameArrayFile(10, folder.path(), uuid, 40, 3, {{0, 3}}));
    clearFrameArrayFileTable(false);
    std::shared_ptr<MappedFileRef> handle;
    ASSERT_EQ(createFrameArrayFile(11, folder.path(), QUuid::createUuid(), 3, 1, handle), 1);
    handle.reset();
    // The source was never finished, so there is nothing to filter.
    EXPECT_FALSE(createFilteredFrameArrayFile(11, folder.path(), uuid, 0, 3, {{0, 3}}));
    EXPECT_EQ(folder.names(), QStringList{source.toString() + ".fa"});
}

TEST_F(FrameArrayFileTableTest, ASourceShorterThanItsCountsFiltersItsWholeFramesOnly)
{
    const Archive::ObjectId id = addFrameArray();
    const QUuid uuid = frameArray(id)->identifier();
    // Three frames of four channels claimed, one and a half present.
    folder.write(folder.file(uuid, ".fa"),
                 frameHeader(MappedFile::magic, 4, 3) + frameBytes({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(openFrameArray(id, folder.path(), -1));
    const QUuid filtered = QUuid::createUuid();
    // A run reaching past the source frame is cut at its end.
    ASSERT_TRUE(createFilteredFrameArrayFile(id, folder.path(), filtered, 0, 6, {{2, 3}, {9, 3}}));
    EXPECT_EQ(fileBytes(filtered, ".ffa"), frameHeader(MappedFile::magic, 6, 3) +
                                               frameBytes({3, 4, 0, 0, 0, 0}) +
                                               QByteArray(12, '\0'));
}

TEST_F(FrameArrayFileTableTest, FilterRunsFollowTheWritersPixels)
{
    const Archive::ObjectId single = addModel({{}, {}, {}});
    const Archive::ObjectId other = addModel({{}});
    const Archive::ObjectId dimmer = addModel({ColourDefinition{false}});
    const auto bar = addFixture(single);
    const auto spot = addFixture(other);
    const auto plain = addFixture(dimmer);
    boost::dynamic_bitset<> controller(2000);
    controller.set(bar[0]).set(bar[1]).set(bar[2]).set(plain[0]);
    struct Case
    {
        const char* name;
        std::vector<std::vector<std::uint32_t>> cells;
        std::vector<FrameRun> runs;
    };
    const Case cases[] = {
        {"adjacent cells", {{bar[0]}, {bar[1]}, {bar[2]}}, {{0, 9}}},
        {"a gap", {{bar[0]}, {spot[0]}, {bar[2]}}, {{0, 3}, {6, 3}}},
        // The second cell's first pixel is its bar pixel; the spot's pixel is passed over.
        {"two models in a cell", {{bar[0]}, {bar[1], spot[0]}, {bar[2]}}, {{0, 6}, {9, 3}}},
        {"a marked cell without a pixel",
         {{bar[0]}, {plain[0]}, {bar[1]}},
         {{0, 3}, {0xFFFFFFFFu, 3}, {3, 3}}},
        {"nothing of the controller", {{spot[0]}}, {}},
        {"foreign ids", {{2000, 4000}, {bar[0]}}, {{0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filteredFrameRuns(rowOfCells(c.cells), controller), c.runs);
    }
    EXPECT_TRUE(filteredFrameRuns(rowOfCells({{bar[0]}}), boost::dynamic_bitset<>()).empty());
}

TEST_F(FrameArrayFileTableTest, FilterArrayMakesTheControllersFile)
{
    const Archive::ObjectId bars = addModel({{}, {}});
    const Archive::ObjectId spots = addModel({{}});
    const auto bar = addFixture(bars);
    const auto spot = addFixture(spots);
    const auto cells = rowOfCells({{bar[0], spot[0]}, {bar[1]}});
    const QUuid uuid = QUuid::createUuid();
    {
        FrameArrayWriter writer;
        ASSERT_EQ(writer.open(12, folder.path(), uuid, cells, 2), 1);
        for (std::uint32_t frame = 0; frame < 2; ++frame) {
            writer.writeCell(0, frame, 255 - 10 * frame, 254, 253);
            writer.writeCell(1, frame, 100, 101, 102 + frame);
        }
        writer.finish();
    }
    boost::dynamic_bitset<> controller(2000);
    controller.set(bar[1]).set(spot[0]);
    const QUuid filtered = QUuid::createUuid();
    ASSERT_TRUE(filterFrameArray(12, folder.path(), filtered, 3, cells, controller));
    // Cell 0 (pixels 0 bar, 1 spot) gives its first pixel, cell 1 its pixel 2.
    EXPECT_EQ(fileBytes(filtered, ".ffa"),
              frameHeader(MappedFile::magic, 6, 2) +
                  frameBytes({255, 254, 253, 100, 101, 102, 245, 254, 253, 100, 101, 103}));
    const QString script = folder.file("check_filtered.py");
    folder.write(script, filteredFrameCheck);
    EXPECT_EQ(runTool(systemPython(), {script, folder.file(uuid, ".fa"),
                                       folder.file(filtered, ".ffa"), "0:3", "6:3"})
                  .toStdString(),
              "2 frames\n");
}

} // namespace
