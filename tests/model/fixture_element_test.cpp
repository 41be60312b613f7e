#include "model_database_fixture.h"
#include "model_stream_support.h"

#include "model/well_known_function.h"

using namespace ModelTest;

namespace {

// A Gobo parameter with the ranges "open", "star", "star shake" (mode 0x200), "star fast".
FixtureModelElement goboDefinition()
{
    FixtureModelElement e;
    e.patchPoints = {PatchPointData(0, 1)};
    Parameter gobo;
    gobo.type = Parameter::Ltp8Bit;
    gobo.patchOffset = 0;
    gobo.ranges = {ParamRange(0, 9, QStringLiteral("open")),
                   ParamRange(10, 19, QStringLiteral("star")),
                   ParamRange(20, 29, QStringLiteral("star shake")),
                   ParamRange(30, 39, QStringLiteral("star fast"))};
    e.parameters[FunctionGobo] = gobo;
    return e;
}

// The bytes of a stored element definition (the current layout up to the version's gates) with
// a Gobo parameter of three ranges, the third of mode 1.
Bytes& embeddedDefinition(Bytes& b)
{
    b.tag(130).text(QStringLiteral("old")).u16(4).u16(1).block(8, 1);
    b.u32(15)
        .tag(114)
        .u8(0)
        .u16(0)
        .u16(0)
        .u16(0)
        .u8(1)
        .boolean(false)
        .boolean(false)
        .boolean(false)
        .u16(0)
        .block(6, 3);
    for (const char* name : {"star", "ring", "spin"})
        b.tag(113)
            .u16(0)
            .u16(9)
            .text(QLatin1String(name))
            .u16(0)
            .tag(112)
            .u16(QLatin1String(name) == QLatin1String("spin") ? 1 : 0);
    b.block(6, 0).block(7, 1).tag(116).u8(0).i16(0).u16(1);
    b.u16(360).u16(0).u16(220).u16(0).boolean(false).u16(0).u16(0).u16(0);
    return b;
}

Bytes& legacyRecords(Bytes& b)
{
    // Stored out of order, with one duplicate.
    b.block(9, 3);
    b.tag(129).u32(2).u32(1).u16(1).u16(1);
    b.tag(129).u32(1).u32(9).u16(5).u16(1);
    b.tag(129).u32(2).u32(1).u16(1).u16(1);
    return b;
}

} // namespace

TEST(FixtureElementTest, DefaultsCurrentFormAndClone)
{
    FixtureElement e;
    EXPECT_EQ(e.typeCode(), 125);
    EXPECT_EQ(e.fixtureId(), 0xFFFFFFFFu);
    EXPECT_EQ(writeBytes([&](OutStream& out) { e.streamOut(out); }),
              Bytes().u32(0xFFFFFFFF).u16(0).block(8, 0).bytes());
    e.setOwner(12, 3);
    e.setRangeNames({{{15, 1}, QStringLiteral("logo")}, {{11, 0}, QString()}});
    e.id = 8;
    EXPECT_EQ(writeBytes([&](OutStream& out) { e.streamOut(out); }),
              Bytes()
                  .u32(12)
                  .u16(3)
                  .block(8, 2)
                  .tag(16)
                  .u32(11)
                  .u32(0)
                  .text(QString())
                  .tag(16)
                  .u32(15)
                  .u32(1)
                  .text(QStringLiteral("logo"))
                  .bytes());
    const auto copy = objectRoundTrip(e);
    EXPECT_EQ(copy->fixtureId(), 12u);
    EXPECT_EQ(copy->elementIndex(), 3);
    EXPECT_EQ(copy->rangeNames(), e.rangeNames());
    EXPECT_EQ(textRoundTrip(e)->rangeNames(), e.rangeNames());
    std::unique_ptr<FixtureElement> cloned(e.clone());
    EXPECT_EQ(cloned->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(cloned->rangeNames(), e.rangeNames());
    EXPECT_EQ(e.rangeNamesFor(15), (std::map<std::uint32_t, QString>{{1, QStringLiteral("logo")}}));
    EXPECT_TRUE(e.hasRangeName(11, 0));
    e.clearRangeName(11, 0);
    EXPECT_FALSE(e.hasRangeName(11, 0));
    e.reset();
    EXPECT_EQ(e.fixtureId(), 0xFFFFFFFFu);
    EXPECT_TRUE(e.rangeNames().empty());
}

TEST(FixtureElementTest, OldVersions)
{
    struct Case
    {
        quint16 version;
        bool embedded;
        bool records;
    };
    for (const Case& c : {Case{61, true, true}, Case{62, false, true}, Case{361, false, true},
                          Case{362, false, false}}) {
        Bytes b;
        b.u32(5);
        if (c.embedded)
            embeddedDefinition(b);
        else
            b.u16(2).block(8, 1).tag(16).u32(11).u32(0).text(QStringLiteral("red"));
        if (c.records)
            legacyRecords(b);
        auto legacy = std::make_shared<LegacyStreamedData>();
        legacy->elementPatchEntries[30].push_back(LegacyElementRecord{7, 7, 7, 7});
        FixtureElement e;
        EXPECT_TRUE(readBytes(
            b.bytes(), c.version, [&](InStream& in) { e.streamIn(in); }, legacy, 30))
            << c.version;
        EXPECT_EQ(e.fixtureId(), 5u);
        if (c.embedded) {
            EXPECT_EQ(e.elementIndex(), 4);
            EXPECT_EQ(e.rangeNames(),
                      (FixtureElement::RangeNames{{{15, 0}, QStringLiteral("star")},
                                                  {{15, 1}, QStringLiteral("ring")}}));
            EXPECT_EQ(legacy->embeddedElementDefinitions.at(30).name, QStringLiteral("old"));
        } else {
            EXPECT_EQ(e.elementIndex(), 2);
            EXPECT_EQ(e.storedRangeName(11, 0), QStringLiteral("red"));
            EXPECT_EQ(legacy->embeddedElementDefinitions.count(30), 0u);
        }
        const auto& records = legacy->elementPatchEntries.at(30);
        if (c.records) {
            ASSERT_EQ(records.size(), 3u) << c.version;
            EXPECT_EQ(records[1], (LegacyElementRecord{1, 9, 5, 1}));
            EXPECT_EQ(records[2], (LegacyElementRecord{2, 1, 1, 1}));
        } else {
            EXPECT_EQ(records.size(), 1u);
        }
        FixtureElement alone;
        EXPECT_TRUE(readBytes(b.bytes(), c.version, [&](InStream& in) { alone.streamIn(in); }));
        EXPECT_EQ(alone.rangeNames(), e.rangeNames());
    }
}

TEST(FixtureElementTest, WrongTagAndShortStream)
{
    const QByteArray bytes = Bytes().u32(5).u16(2).block(9, 0).bytes();
    FixtureElement e;
    const std::string mismatch =
        errorOf([&] { readBytes(bytes, 738, [&](InStream& in) { e.streamIn(in); }); });
    EXPECT_EQ(mismatch, "Tag mismatch when trying to read opening tag map");
    EXPECT_EQ(errorOf([&] {
                  readBytes(Bytes().u32(5).u16(2).bytes(), 738,
                            [&](InStream& in) { e.streamIn(in); });
              }),
              "Error reading from file");
    EXPECT_EQ(errorOf([&] {
                  readBytes(Bytes().u32(5).u8(0).bytes(), 738,
                            [&](InStream& in) { e.streamIn(in); });
              }),
              "Error reading from file");
}

TEST_F(ModelDatabaseTest, RangeNamesFollowTheDefinition)
{
    FixtureModel model;
    model.setElements({goboDefinition()});
    const auto fixtureId = addFixture(addModel(model));
    const auto elementId = fixture(fixtureId)->elementIds().at(0);
    FixtureElement e = *element(elementId);
    EXPECT_FALSE(e.isNameableRange(FunctionGobo, 0)); // "open"
    EXPECT_TRUE(e.isNameableRange(FunctionGobo, 1));
    EXPECT_FALSE(e.isNameableRange(FunctionGobo, 2)); // mode "shake"
    EXPECT_FALSE(e.isNameableRange(FunctionColour, 0));
    EXPECT_FALSE(e.setRangeName(FunctionGobo, 2, QStringLiteral("x")));
    EXPECT_FALSE(e.hasRangeName(FunctionGobo, 2));
    EXPECT_EQ(e.rangeName(FunctionGobo, 1), QStringLiteral("star"));
    EXPECT_EQ(e.storedRangeName(FunctionGobo, 1), QString());
    EXPECT_EQ(e.rangeName(FunctionGobo, 2), QString());
    EXPECT_EQ(e.displayRangeName(FunctionGobo, 2), QStringLiteral("star shake"));

    EXPECT_TRUE(e.setRangeName(FunctionGobo, 1, QString()));
    EXPECT_TRUE(e.hasRangeName(FunctionGobo, 1));
    EXPECT_EQ(e.rangeName(FunctionGobo, 1), QStringLiteral("star"));
    EXPECT_TRUE(e.setRangeName(FunctionGobo, 1, QStringLiteral("logo")));
    EXPECT_EQ(e.rangeName(FunctionGobo, 1), QStringLiteral("logo"));
    EXPECT_EQ(e.displayRangeName(FunctionGobo, 1), QStringLiteral("logo"));
    EXPECT_EQ(e.displayRangeName(FunctionGobo, 2), QStringLiteral("logo shake"));
    EXPECT_EQ(e.displayRangeName(FunctionGobo, 3), QStringLiteral("logo fast"));
    EXPECT_EQ(e.displayRangeName(FunctionGobo, 0), QStringLiteral("open"));
    EXPECT_EQ(e.displayRangeName(FunctionGobo, 4), QString());
    EXPECT_EQ(e.displayRangeName(FunctionIris, 0), QString());
}
