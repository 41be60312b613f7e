// Crossfade paths, effect tables and dimmer curves: the integer evaluations, the default tables
// (the regular ones against tables computed independently in tests/data/curves), the default
// operations and the stream forms with the repair of old effect table 17.
#include "model/programming/crossfade_path.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fx_table.h"

#include "model/array_database_fixture.h"
#include "model/model_stream_support.h"
#include "support/test_data_dir.h"

#include "archive/object_access.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

// Rows "id value value ..." of a data file.
std::map<int, std::vector<std::int64_t>> curveRows(const QString& name)
{
    std::map<int, std::vector<std::int64_t>> rows;
    QFile file(testDataPath(QStringLiteral("curves/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
    QTextStream text(&file);
    while (!text.atEnd()) {
        const QStringList fields = text.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        std::vector<std::int64_t>& row = rows[fields.front().toInt()];
        for (int i = 1; i < fields.size(); ++i)
            row.push_back(fields[i].toLongLong());
    }
    return rows;
}

template <class Table> std::vector<std::int64_t> asRow(const Table& table)
{
    return std::vector<std::int64_t>(table.begin(), table.end());
}

} // namespace

TEST(CrossfadePath, RegularDefaultsMatchTheComputedTables)
{
    const auto rows = curveRows(QStringLiteral("crossfade_paths.txt"));
    ASSERT_EQ(rows.size(), 13u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(asRow(CrossfadePath::defaultPath(row.first).samples()), row.second);
    }
}

TEST(CrossfadePath, BlendsAlongThePath)
{
    const CrossfadePath linear = CrossfadePath::defaultPath(0);
    EXPECT_EQ(linear.mix(0, 1000, 0), 0);
    EXPECT_EQ(linear.mix(0, 1000, 65535), 1000);
    EXPECT_EQ(linear.mix(1000, 0, 65535), 0);
    const CrossfadePath start = CrossfadePath::defaultPath(2);
    EXPECT_EQ(start.mix(0, 1000, 0), 1000);
    const CrossfadePath end = CrossfadePath::defaultPath(3);
    for (std::int64_t c : {0, 1000, 32768, 65535})
        EXPECT_EQ(end.mix(0, 1000, c), 0) << c;
    EXPECT_EQ(CrossfadePath::defaultPath(0).name(), QStringLiteral("Default"));
    EXPECT_EQ(CrossfadePath::defaultPath(13).name(), QStringLiteral("Intensity First"));
}

TEST(CrossfadePath, OvershootRisesAboveTheEndPastSample98)
{
    const CrossfadePath overshoot = CrossfadePath::defaultPath(7);
    EXPECT_EQ(overshoot.samples()[98], 65536);
    EXPECT_EQ(overshoot.samples()[112], 72083);
    EXPECT_EQ(overshoot.samples()[113], 72083);
    EXPECT_EQ(overshoot.samples()[127], 65536);
    for (int i = 99; i < 127; ++i) {
        const std::int64_t c = (std::int64_t(i) << 16) / 127 + 1;
        EXPECT_GT(overshoot.mix(0, 1000, c), 1000) << i;
    }
    EXPECT_LE(overshoot.mix(0, 1000, (std::int64_t(97) << 16) / 127), 1000);
}

TEST(CrossfadePath, InterpolatesInSixteenSixteen)
{
    CurveSamples::Samples samples{};
    samples[0] = 0;
    samples[1] = 65536;
    const CrossfadePath path(QStringLiteral("p"), samples);
    // c = 258 gives t = 32766: i = 0, f = 32766, (32766 * 65536 + 0x8000) >> 16 = 32766.
    EXPECT_EQ(path.lookup(258), 32766);
    EXPECT_EQ(path.lookup(65536), samples[127]);
}

TEST(FxTable, RegularDefaultsMatchTheComputedTables)
{
    const auto rows = curveRows(QStringLiteral("effect_tables.txt"));
    ASSERT_EQ(rows.size(), 11u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(asRow(FxTable::defaultTable(row.first).samples()), row.second);
    }
}

TEST(FxTable, NamesAndIrregularTables)
{
    EXPECT_EQ(FxTable::defaultTable(0).name(), QStringLiteral("None"));
    EXPECT_EQ(FxTable::defaultTable(3).name(), QStringLiteral("Sawtooth"));
    EXPECT_EQ(FxTable::defaultTable(5).name(), QStringLiteral("Cosine"));
    for (int id = 6; id < FxTable::defaultCount; ++id)
        EXPECT_TRUE(FxTable::defaultTable(id).name().isEmpty()) << id;
    const auto t7 = FxTable::defaultTable(7).samples();
    EXPECT_EQ(t7[21], 0);
    EXPECT_EQ(t7[43], 131072);
    EXPECT_EQ(t7[84], 131072);
    const auto t8 = FxTable::defaultTable(8).samples();
    EXPECT_EQ(t8[0], 131072);
    EXPECT_EQ(t8[22], 0);
    EXPECT_EQ(t8[63], 0);
    const auto t9 = FxTable::defaultTable(9).samples();
    EXPECT_EQ(t9[42], 131072);
    EXPECT_EQ(t9[64], 0);
    EXPECT_EQ(t9[106], 0);
    struct Peaks
    {
        int id, first, second;
    };
    for (const Peaks& p : {Peaks{10, 12, 74}, Peaks{11, 27, 61}, Peaks{12, 37, 104}}) {
        const auto t = FxTable::defaultTable(p.id).samples();
        EXPECT_EQ(t[std::size_t(p.first)], 65536) << p.id;
        EXPECT_EQ(t[std::size_t(p.second)], 65536) << p.id;
        EXPECT_EQ(t[std::size_t(p.first - 10)], 6) << p.id;
    }
    const auto t17 = FxTable::defaultTable(17).samples();
    EXPECT_EQ(std::vector<std::int32_t>(t17.begin(), t17.begin() + 4),
              (std::vector<std::int32_t>{0, 35972, 45160, 25093}));
    for (std::int32_t sample : t17) {
        EXPECT_GE(sample, 0);
        EXPECT_LE(sample, 65535);
    }
}

TEST(FxTable, SteppedAndInterpolatedScales)
{
    const FxTable square = FxTable::defaultTable(1);
    EXPECT_EQ(square.steppedValue(1000, 0), 0);
    EXPECT_EQ(square.steppedValue(1000, 1000), 1000);
    EXPECT_EQ(square.value(1000, 0), 0);
    const FxTable ramp = FxTable::defaultTable(15);
    EXPECT_EQ(ramp.value(1000, 65535), (1000 * ramp.lookup(65535) + 0x8000) >> 16);
    const FxTable triangle = FxTable::defaultTable(2);
    EXPECT_EQ(triangle.steppedValue(1000, (std::int64_t(96) << 16) / 127 + 1), -1000);
}

TEST(DimmerCurve, RegularDefaultsMatchTheComputedTables)
{
    const auto rows = curveRows(QStringLiteral("dimmer_curves.txt"));
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(asRow(DimmerCurve::defaultCurve(row.first).entries()), row.second);
    }
}

TEST(DimmerCurve, TellingEntriesOfEveryDefaultCurve)
{
    const int telling[] = {0, 1, 13, 26, 64, 128, 192, 254, 255};
    const std::vector<std::vector<int>> expected = {
        {0, 1, 13, 26, 64, 128, 192, 254, 255},   {0, 255, 255, 255, 255, 255, 255, 255, 255},
        {12, 12, 13, 26, 64, 128, 192, 254, 255}, {25, 25, 25, 26, 64, 128, 192, 254, 255},
        {0, 0, 2, 5, 17, 42, 129, 253, 255},      {0, 2, 26, 52, 128, 213, 239, 255, 255},
        {0, 0, 2, 5, 17, 129, 239, 255, 255},     {0, 8, 48, 73, 121, 177, 219, 254, 255}};
    for (int id = 0; id < DimmerCurve::defaultCount; ++id) {
        const DimmerCurve curve = DimmerCurve::defaultCurve(id);
        std::vector<int> entries;
        for (int v : telling)
            entries.push_back(curve.entries()[std::size_t(v)]);
        EXPECT_EQ(entries, expected[std::size_t(id)]) << id;
        for (int v = 1; v < DimmerCurve::entryCount; ++v)
            EXPECT_GE(curve.entries()[std::size_t(v)], curve.entries()[std::size_t(v - 1)])
                << id << " at " << v;
    }
    EXPECT_EQ(DimmerCurve::defaultCurve(2).name(), QStringLiteral("5% Preheat"));
    EXPECT_EQ(DimmerCurve::defaultCurve(7).name(), QStringLiteral("Square Law"));
}

TEST(DimmerCurve, LookupsClampAndInterpolate)
{
    const DimmerCurve preheat = DimmerCurve::defaultCurve(2);
    EXPECT_EQ(preheat.lookup8(-5), 12);
    EXPECT_EQ(preheat.lookup8(300), 255);
    EXPECT_EQ(preheat.lookup8(100), 100);
    EXPECT_EQ(preheat.lookup16(0), 3084);
    EXPECT_EQ(preheat.lookup16(-1), 3084);
    EXPECT_EQ(preheat.lookup16(65535), 65535);
    const DimmerCurve linear = DimmerCurve::defaultCurve(0);
    for (std::int32_t v : {1, 257, 1000, 32768, 65534})
        EXPECT_NEAR(linear.lookup16(v), v, 1) << v;
}

TEST(Curves, StreamFormsAndRoundTrips)
{
    const CrossfadePath path = CrossfadePath::defaultPath(6);
    Bytes pathBytes;
    pathBytes.text(path.name());
    for (std::int32_t s : path.samples())
        pathBytes.i32(s);
    EXPECT_EQ(writeBytes([&](OutStream& out) { path.streamOut(out); }), pathBytes.bytes());
    EXPECT_EQ(ModelTest::objectRoundTrip(path)->samples(), path.samples());
    EXPECT_EQ(ModelTest::textRoundTrip(path)->name(), path.name());

    const DimmerCurve curve = DimmerCurve::defaultCurve(5);
    Bytes curveBytes;
    curveBytes.text(curve.name());
    for (std::uint8_t e : curve.entries())
        curveBytes.u8(e);
    EXPECT_EQ(writeBytes([&](OutStream& out) { curve.streamOut(out); }), curveBytes.bytes());
    EXPECT_EQ(ModelTest::objectRoundTrip(curve)->entries(), curve.entries());

    const FxTable table = FxTable::defaultTable(4);
    const auto copy = ModelTest::objectRoundTrip(table);
    EXPECT_EQ(copy->samples(), table.samples());
    EXPECT_EQ(copy->name(), table.name());
    const std::unique_ptr<FxTable> clone(table.clone());
    EXPECT_EQ(clone->samples(), table.samples());
}

TEST(FxTable, OldTable17WithANegativeSampleReadsAsTheBuiltInTable)
{
    Bytes bytes;
    bytes.text(QStringLiteral("old"));
    for (int i = 0; i < CurveSamples::sampleCount; ++i)
        bytes.i32(i == 3 ? -1 : i);
    bytes.u32(0xABCD); // the next field of the stream
    struct Case
    {
        quint16 version;
        quint32 objectId;
        bool repaired;
    };
    const Case cases[] = {{100, 17, true},  {111, 17, true},  {120, 17, true}, {124, 17, true},
                          {112, 17, false}, {125, 17, false}, {100, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        FxTable table;
        quint32 next = 0;
        readBytes(
            bytes.bytes(), c.version,
            [&](InStream& in) {
                table.streamIn(in);
                in >> next;
            },
            nullptr, c.objectId);
        EXPECT_EQ(next, 0xABCDu);
        EXPECT_EQ(table.name(), QStringLiteral("old"));
        if (c.repaired)
            EXPECT_EQ(table.samples(), FxTable::defaultTable(17).samples());
        else
            EXPECT_EQ(table.samples()[3], -1);
    }
}

TEST(Curves, TruncatedStreamsAreErrors)
{
    Bytes bytes;
    bytes.text(QStringLiteral("short")).i32(1).i32(2);
    CrossfadePath path;
    EXPECT_THROW(readBytes(bytes.bytes(), 738, [&](InStream& in) { path.streamIn(in); }),
                 std::exception);
    DimmerCurve curve;
    EXPECT_THROW(readBytes(bytes.bytes(), 738, [&](InStream& in) { curve.streamIn(in); }),
                 std::exception);
}

class CurveDatabaseTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {31, 0x80000000u, QStringLiteral("dimmercurve"), 32},
            {32, 0x80000000u, QStringLiteral("crossfadepath"), 16},
            {33, 0x80000000u, QStringLiteral("fxtable"), 32},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    void ensureAll()
    {
        Archive::EditTransaction transaction(dbId);
        CrossfadePath::ensureDefaults(dbId);
        FxTable::ensureDefaults(dbId);
        DimmerCurve::ensureDefaults(dbId);
        transaction.commit();
    }

    template <class T> std::vector<Archive::ObjectId> idsOf(int count)
    {
        std::vector<Archive::ObjectId> ids;
        for (int i = 0; i < count + 4; ++i) {
            if (Archive::ConstObjectPtr<T>::find(Archive::ObjectId(i), dbId))
                ids.push_back(Archive::ObjectId(i));
        }
        return ids;
    }
};

TEST_F(CurveDatabaseTest, DefaultsAreMadeOnlyWhereMissing)
{
    ensureAll();
    std::vector<Archive::ObjectId> expected;
    for (Archive::ObjectId id = 0; id < 18; ++id)
        expected.push_back(id);
    EXPECT_EQ(idsOf<FxTable>(18), expected);
    expected.resize(14);
    EXPECT_EQ(idsOf<CrossfadePath>(14), expected);
    expected.resize(8);
    EXPECT_EQ(idsOf<DimmerCurve>(8), expected);

    const auto before = Archive::ConstObjectPtr<CrossfadePath>::find(5, dbId);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(getArrayIdForType<CrossfadePath>(),
                              Archive::ConstObjectPtr<CrossfadePath>::find(4, dbId), dbId);
        transaction.commit();
    }
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(getArrayIdForType<DimmerCurve>(),
                              Archive::ConstObjectPtr<DimmerCurve>::find(2, dbId), dbId);
        transaction.commit();
    }
    add(DimmerCurve(QStringLiteral("Own"), DimmerCurve::Entries{}), 2);
    ensureAll();
    EXPECT_EQ(Archive::ConstObjectPtr<CrossfadePath>::find(5, dbId), before);
    EXPECT_EQ(Archive::ConstObjectPtr<CrossfadePath>::find(4, dbId)->name(),
              QStringLiteral("Braked"));
    EXPECT_EQ(Archive::ConstObjectPtr<DimmerCurve>::find(2, dbId)->name(), QStringLiteral("Own"));
}
