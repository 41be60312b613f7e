#include "model_database_fixture.h"
#include "model_stream_support.h"

#include "model/model_class.h"
#include "model/well_known_function.h"

using namespace ModelTest;

namespace {

FixtureModelElement definition(quint16 index, quint16 channels, bool hidden = false)
{
    FixtureModelElement e;
    e.index = index;
    e.patchPoints = {PatchPointData(0, 1), PatchPointData(1, channels)};
    if (hidden)
        e.flags = FixtureModelElement::Hidden;
    Parameter gobo;
    gobo.type = Parameter::Ltp8Bit;
    gobo.patchOffset = 1;
    gobo.ranges = {ParamRange(0, 9, QStringLiteral("open")),
                   ParamRange(10, 19, QStringLiteral("star")),
                   ParamRange(20, 29, QStringLiteral("star shake"))};
    e.parameters[FunctionGobo] = gobo;
    return e;
}

FixtureModel threeElementModel()
{
    FixtureModel model;
    model.spec().name = QStringLiteral("Strip");
    model.spec().legacy = true;
    model.spec().dimmerCurve = 3;
    model.spec().elementWidth = 100;
    model.spec().elementHeight = 200;
    model.spec().geometry = {{0, 0}, {0x20000, -0x18000}};
    model.setElements({definition(0, 3), definition(1, 4, true), definition(2, 5)});
    model.setPatchMap({PatchMapEntry(1, 2), PatchMapEntry(1, 0), PatchMapEntry(1, 1)});
    return model;
}

Fixture fullFixture()
{
    Fixture f;
    f.setUserId(UserObjectId(42, QStringLiteral("Front")));
    f.setPatchMap({PatchMapEntry(0, 1), PatchMapEntry(2, 0)});
    f.setMaximumIntensity(0x8000);
    f.setInvertPan(true);
    f.setSwapPanTilt(true);
    f.setDimmerCurve(DimmerCurveBrake);
    f.addRdmUid(0x7FF000000001ull);
    f.addRdmUid(0x0001000000002ull);
    f.setDaliType(2);
    DaliFixtureProperties dali;
    dali.minimumLevel = 3;
    dali.prolongTime = 9;
    dali.useProlongTime = true;
    dali.maximumColourTemperature = 6500;
    f.setDaliProperties(dali);
    f.setEffectOrder(17);
    return f;
}

void expectSameFixture(const Fixture& a, const Fixture& b)
{
    EXPECT_EQ(a.userId(), b.userId());
    EXPECT_EQ(a.fixtureModelId(), b.fixtureModelId());
    EXPECT_EQ(a.elementIds(), b.elementIds());
    EXPECT_EQ(a.visibleElementIds(), b.visibleElementIds());
    EXPECT_EQ(a.patchMap(), b.patchMap());
    EXPECT_EQ(a.maximumIntensity(), b.maximumIntensity());
    EXPECT_EQ(a.invertPan(), b.invertPan());
    EXPECT_EQ(a.invertTilt(), b.invertTilt());
    EXPECT_EQ(a.swapPanTilt(), b.swapPanTilt());
    EXPECT_EQ(a.getDimmerCurve(), b.getDimmerCurve());
    EXPECT_EQ(a.rdmUids(), b.rdmUids());
    EXPECT_EQ(a.daliType(), b.daliType());
    EXPECT_EQ(a.daliProperties(), b.daliProperties());
    EXPECT_EQ(a.effectOrder(), b.effectOrder());
}

// The DALI block of an archive version with minimum level 3 and fade rate 5.
Bytes& daliBlock(Bytes& b, quint16 version)
{
    b.tag(199);
    if (version <= 363) {
        b.u32(0xDEAD);
        if (version > 165)
            b.u8(2).u32(1).u8(1).u32(2).u8(2);
        else
            b.u8(0xEE);
    }
    b.u8(3).u8(200).u8(1).u8(255).u8(0).u8(5).u8(0).boolean(false);
    if (version > 680)
        b.u32(3000).u32(6000);
    return b;
}

struct OldFixture
{
    quint16 version;
    bool daliFlag = false; // versions below 380
    quint8 daliType = 255; // versions from 380
    quint8 specClass = 0;  // versions up to 61
};

QByteArray fixtureBytes(const OldFixture& c)
{
    const quint16 v = c.version;
    Bytes b;
    if (v >= 300)
        b.tag(441).u32(0x00012345).text(QStringLiteral("Spot"));
    else
        b.u16(0x2345).text(QStringLiteral("Spot"));
    if (v >= 62) {
        b.u32(9);
    } else {
        b.tag(121).u16(1).u16(65).u16(1).u16(2).u8(3);
        if (v >= 7)
            b.uuid(QUuid());
        b.text(QStringLiteral("Embedded")).u8(c.specClass).u8(1).u16(4).u16(4);
        b.block(6, 0).u64(0).u8(0).u16(0).u16(0);
    }
    b.block(6, 2).u32(100).u32(101).block(6, 1).u32(101);
    if (v <= 61)
        b.block(8, 1).u32(3).text(QStringLiteral("note"));
    b.block(6, 1).tag(124).u8(4).u16(0);
    if (v >= 300 && v <= 503)
        b.u32(0xCAFE);
    b.u32(0x9000);
    if (v >= 62)
        b.boolean(true).boolean(true);
    b.boolean(true);
    if (v >= 62) {
        b.u16(6);
        if (v >= 583)
            b.block(6, 2).u64(2).u64(1);
        if (v < 380) {
            b.boolean(c.daliFlag);
        } else {
            b.u8(c.daliType);
            if (c.daliType != 255)
                daliBlock(b, v);
        }
    }
    if ((v <= 61 && c.specClass == 9) || (v >= 62 && v < 380 && c.daliFlag))
        daliBlock(b, v);
    if (v >= 300)
        b.u32(33);
    return b.bytes();
}

} // namespace

TEST(FixtureTest, DefaultsAndCurrentForm)
{
    const Fixture f;
    EXPECT_EQ(f.typeCode(), 120);
    EXPECT_EQ(f.maximumIntensity(), 0x10000u);
    EXPECT_EQ(f.daliType(), 255);
    EXPECT_EQ(f.fixtureModelId(), 0xFFFFFFFFu);
    EXPECT_EQ(f.effectOrder(), 0xFFFFFFFFu);
    const DaliFixtureProperties dali;
    EXPECT_EQ(dali.maximumLevel, 254);
    EXPECT_EQ(dali.powerOnLevel, 1);
    EXPECT_EQ(dali.failureLevel, 255);
    EXPECT_EQ(dali.fadeRate, 7);
    EXPECT_EQ(dali.minimumColourTemperature, 2500u);
    EXPECT_EQ(dali.maximumColourTemperature, 7000u);
    const QByteArray expected = Bytes()
                                    .tag(441)
                                    .u32(0)
                                    .text(QString())
                                    .u32(0xFFFFFFFF)
                                    .block(6, 0)
                                    .block(6, 0)
                                    .block(6, 0)
                                    .u32(0x10000)
                                    .boolean(false)
                                    .boolean(false)
                                    .boolean(false)
                                    .u16(0)
                                    .block(6, 0)
                                    .u8(255)
                                    .u32(0xFFFFFFFF)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { f.streamOut(out); }), expected);
}

TEST(FixtureTest, DaliBlockAndRoundTrips)
{
    Fixture f = fullFixture();
    f.id = 4;
    const QByteArray written = writeBytes([&](OutStream& out) { f.streamOut(out); });
    Bytes tail;
    tail.u8(2)
        .tag(199)
        .u8(3)
        .u8(254)
        .u8(1)
        .u8(255)
        .u8(0)
        .u8(7)
        .u8(9)
        .boolean(true)
        .u32(2500)
        .u32(6500)
        .u32(17);
    EXPECT_TRUE(written.endsWith(tail.bytes()));
    expectSameFixture(*objectRoundTrip(f), f);
    expectSameFixture(*textRoundTrip(f), f);
    std::unique_ptr<Fixture> cloned(f.clone());
    EXPECT_EQ(cloned->id, Archive::INVALID_OBJECT);
    expectSameFixture(*cloned, f);
}

TEST(FixtureTest, OldVersions)
{
    struct Expect
    {
        OldFixture stored;
        quint32 number;
        quint32 modelId;
        bool pan;
        quint16 curve;
        std::size_t uids;
        quint8 daliType;
        bool daliRead;     // minimum level 3 read from a DALI block
        bool temperatures; // colour temperatures read
        quint32 effectOrder;
        bool legacyDali; // the fixture id entered in the collector's DALI set
    };
    const Expect cases[] = {
        {{61, false, 255, 0},
         0x2345,
         0xFFFFFFFF,
         false,
         0,
         0,
         255,
         false,
         false,
         0xFFFFFFFF,
         false},
        {{61, false, 255, 9}, 0x2345, 0xFFFFFFFF, false, 0, 0, 255, true, false, 0xFFFFFFFF, true},
        {{62, false}, 0x2345, 9, true, 6, 0, 255, false, false, 0xFFFFFFFF, false},
        {{165, true}, 0x2345, 9, true, 6, 0, 255, true, false, 0xFFFFFFFF, true},
        {{166, true}, 0x2345, 9, true, 6, 0, 255, true, false, 0xFFFFFFFF, true},
        {{299, true}, 0x2345, 9, true, 6, 0, 255, true, false, 0xFFFFFFFF, true},
        {{300, false}, 0x12345, 9, true, 6, 0, 255, false, false, 33, false},
        {{363, true}, 0x12345, 9, true, 6, 0, 255, true, false, 33, true},
        {{364, true}, 0x12345, 9, true, 6, 0, 255, true, false, 33, true},
        {{379, true}, 0x12345, 9, true, 6, 0, 255, true, false, 33, true},
        {{380, false, 2}, 0x12345, 9, true, 6, 0, 2, true, false, 33, false},
        {{503, false, 255}, 0x12345, 9, true, 6, 0, 255, false, false, 33, false},
        {{504, false, 3}, 0x12345, 9, true, 6, 0, 3, true, false, 33, false},
        {{582, false, 1}, 0x12345, 9, true, 6, 0, 1, true, false, 33, false},
        {{583, false, 1}, 0x12345, 9, true, 6, 2, 1, true, false, 33, false},
        {{680, false, 1}, 0x12345, 9, true, 6, 2, 1, true, false, 33, false},
        {{681, false, 1}, 0x12345, 9, true, 6, 2, 1, true, true, 33, false},
        {{738, false, 255}, 0x12345, 9, true, 6, 2, 255, false, false, 33, false}};
    for (const Expect& c : cases) {
        const quint16 v = c.stored.version;
        auto legacy = std::make_shared<LegacyStreamedData>();
        Fixture f;
        EXPECT_TRUE(readBytes(
            fixtureBytes(c.stored), v, [&](InStream& in) { f.streamIn(in); }, legacy, 55))
            << v;
        EXPECT_EQ(f.userId().number(), c.number) << v;
        EXPECT_EQ(f.getUserName(), QStringLiteral("Spot"));
        EXPECT_EQ(f.fixtureModelId(), c.modelId) << v;
        EXPECT_EQ(f.elementIds(), (std::vector<std::uint32_t>{100, 101}));
        EXPECT_EQ(f.visibleElementIds(), (std::vector<std::uint32_t>{101}));
        EXPECT_EQ(f.patchMap(), (std::vector<PatchMapEntry>{PatchMapEntry(4, 0)}));
        EXPECT_EQ(f.maximumIntensity(), 0x9000u);
        EXPECT_EQ(f.invertPan(), c.pan) << v;
        EXPECT_TRUE(f.swapPanTilt());
        EXPECT_EQ(f.getDimmerCurve(), c.curve) << v;
        EXPECT_EQ(f.rdmUids().size(), c.uids) << v;
        EXPECT_EQ(f.daliType(), c.daliType) << v;
        EXPECT_EQ(f.daliProperties().minimumLevel, c.daliRead ? 3 : 0) << v;
        EXPECT_EQ(f.daliProperties().fadeRate, c.daliRead ? 5 : 7) << v;
        EXPECT_EQ(f.daliProperties().minimumColourTemperature, c.temperatures ? 3000u : 2500u) << v;
        EXPECT_EQ(f.effectOrder(), c.effectOrder) << v;
        EXPECT_EQ(legacy->isDaliFixture(55), c.legacyDali) << v;
        EXPECT_EQ(legacy->embeddedModelSpecs.count(55), v <= 61 ? 1u : 0u) << v;
        EXPECT_EQ(legacy->fixtureTexts.count(55), v <= 61 ? 1u : 0u) << v;
        // Without a collector the same bytes read completely.
        Fixture alone;
        EXPECT_TRUE(readBytes(fixtureBytes(c.stored), v, [&](InStream& in) { alone.streamIn(in); }))
            << v;
        EXPECT_EQ(alone.daliProperties(), f.daliProperties()) << v;
    }
    auto legacy = std::make_shared<LegacyStreamedData>();
    Fixture f;
    readBytes(
        fixtureBytes({61, false, 255, 9}), 61, [&](InStream& in) { f.streamIn(in); }, legacy, 55);
    EXPECT_EQ(legacy->embeddedModelSpecs.at(55).name, QStringLiteral("Embedded"));
    EXPECT_EQ(legacy->embeddedModelSpecs.at(55).key, FixtureModelKey(1, 1, 1));
    EXPECT_EQ(legacy->fixtureTexts.at(55),
              (std::map<std::uint32_t, QString>{{3, QStringLiteral("note")}}));
}

TEST(FixtureTest, RdmUidsStaySortedAndUnique)
{
    Fixture f;
    f.addRdmUid(5);
    f.addRdmUid(3);
    f.addRdmUid(5);
    EXPECT_EQ(f.rdmUids(), (std::vector<std::uint64_t>{3, 5}));
    f.addRdmUid(0xFFFFFFFFFFFFull);
    EXPECT_TRUE(f.hasRdmUid(0xFFFFFFFFFFFFull));
    f.removeRdmUid(4);
    f.removeRdmUid(3);
    EXPECT_EQ(f.rdmUids(), (std::vector<std::uint64_t>{5, 0xFFFFFFFFFFFFull}));
    EXPECT_FALSE(f.hasRdmUid(3));
}

TEST(FixtureTest, PackedKeyAndPercentStorage)
{
    Fixture f;
    f.id = 0x1234;
    EXPECT_EQ(f.packedKey(), 0x00341201u);
    f.setDaliType(2);
    EXPECT_EQ(f.packedKey(), 0x02341207u);
    f.id = 0xABCDEF;
    f.setDaliType(0);
    EXPECT_EQ(f.packedKey(), 0x00EFCD07u);
    struct Case
    {
        quint32 percent, stored;
    };
    for (const Case& c : {Case{100, 0x10000}, Case{50, 0x8000}, Case{33, 21627}, Case{1, 655},
                          Case{0, 0}, Case{200, 0x20000}}) {
        f.setMaximumIntensityPercent(c.percent);
        EXPECT_EQ(f.maximumIntensity(), c.stored) << c.percent;
    }
}

TEST_F(ModelDatabaseTest, SetModelCreatesElements)
{
    FixtureModel model = threeElementModel();
    model.spec().modelClass = ModelClassDali;
    const auto modelId = addModel(model);
    const auto fixtureId = addFixture(modelId);
    const auto f = fixture(fixtureId);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->fixtureModelId(), modelId);
    EXPECT_EQ(f->getUserName(), QStringLiteral("Strip (Legacy)"));
    EXPECT_EQ(f->daliType(), 0);
    EXPECT_EQ(f->getDimmerCurve(), 3);
    EXPECT_EQ(f->patchMap(), model.patchMap());
    ASSERT_EQ(f->elementIds().size(), 3u);
    EXPECT_EQ(f->visibleElementIds(),
              (std::vector<std::uint32_t>{f->elementIds()[0], f->elementIds()[2]}));
    for (std::size_t i = 0; i < 3; ++i) {
        const auto e = element(f->elementIds()[i]);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->fixtureId(), fixtureId);
        EXPECT_EQ(e->elementIndex(), i);
    }
    EXPECT_EQ(f->indexOf(f->elementIds()[2]), 2);
    EXPECT_EQ(f->indexOf(9999), -1);
}

TEST_F(ModelDatabaseTest, SetModelOfMissingModelStoresOnlyTheId)
{
    const auto fixtureId = addFixture(77);
    const auto f = fixture(fixtureId);
    EXPECT_EQ(f->fixtureModelId(), 77u);
    EXPECT_TRUE(f->elementIds().empty());
    EXPECT_TRUE(f->getUserName().isEmpty());
    EXPECT_TRUE(f->patchGroups().empty());
    EXPECT_FALSE(f->isOrlumeModel());
}

TEST_F(ModelDatabaseTest, SinglePatchGroupOfDaliFixtures)
{
    FixtureModel model;
    model.spec().modelClass = ModelClassDali;
    FixtureModelElement colour;
    colour.patchPoints = {PatchPointData(0, 1)};
    colour.flags = FixtureModelElement::ColourMixing;
    model.setElements({colour, colour});
    const auto single = fixture(addFixture(addModel(model)));
    EXPECT_EQ(single->daliType(), 1);
    EXPECT_EQ(single->patchGroups(), (std::vector<std::uint64_t>{0}));
    EXPECT_TRUE(single->hasSinglePatchGroup());

    model.mutableElements()[1].patchPoints = {PatchPointData(3, 1)};
    const auto two = fixture(addFixture(addModel(model)));
    EXPECT_EQ(two->patchGroups(), (std::vector<std::uint64_t>{0, 3}));
    EXPECT_FALSE(two->hasSinglePatchGroup());

    model.spec().modelClass = ModelClassLed;
    model.mutableElements()[1].patchPoints = {PatchPointData(0, 1)};
    EXPECT_FALSE(fixture(addFixture(addModel(model)))->hasSinglePatchGroup()); // not DALI
}

TEST_F(ModelDatabaseTest, ChannelOffsetsAndPositions)
{
    const auto modelId = addModel(threeElementModel());
    const auto fixtureId = addFixture(modelId);
    Fixture f = *fixture(fixtureId);
    const auto& ids = f.elementIds();
    // Definitions have 4, 5 and 6 channels; the patch map orders them 2, 0, 1.
    EXPECT_EQ(f.channelOffset(ids[1], -1), 0);
    EXPECT_EQ(f.channelOffset(ids[2], -1), 5);
    EXPECT_EQ(f.channelOffset(ids[0], -1), 11);
    EXPECT_EQ(f.channelOffset(ids[0], 0), 2);
    EXPECT_EQ(f.currentChannelOffset(ids[0], -1), 11);
    EXPECT_EQ(f.channelOffset(12345, -1), -1);
    EXPECT_EQ(Fixture::channelOffsetOf(fixtureId, ids[0], -1), 11);
    EXPECT_EQ(Fixture::currentChannelOffsetOf(fixtureId, ids[2], -1), 5);
    EXPECT_EQ(Fixture::channelOffsetOf(fixtureId + 1, ids[0], -1), -1);
    f.setPatchMap({});
    EXPECT_EQ(f.channelOffset(ids[0], -1), 0);
    EXPECT_EQ(f.channelOffset(ids[2], -1), 9);
    EXPECT_EQ(f.channelOffset(ids[2], 1), 7);

    EXPECT_EQ(f.elementPosition(ids[0]), std::make_pair(0, 0));
    EXPECT_EQ(f.elementPosition(ids[2]), std::make_pair(200, -300));
    EXPECT_EQ(f.elementPosition(ids[1]), std::make_pair(0, 0)); // hidden
    EXPECT_EQ(f.patchGroups(), (std::vector<std::uint64_t>{0, 1}));
    EXPECT_FALSE(f.hasSinglePatchGroup());
}

TEST_F(ModelDatabaseTest, ElementPositionOfLongBattens)
{
    FixtureModel model;
    model.spec().elementWidth = 10240;
    model.spec().elementHeight = 10240;
    model.spec().geometry = {{0x7FFF0000, -0x7FFF0000}};
    model.setElements({definition(0, 1)});
    const auto fixtureId = addFixture(addModel(model));
    const auto f = fixture(fixtureId);
    EXPECT_EQ(f->elementPosition(f->elementIds()[0]), std::make_pair(335534080, -335534080));
}

TEST_F(ModelDatabaseTest, ChangeModelKeepsUserNames)
{
    FixtureModel first = threeElementModel();
    FixtureModel second = threeElementModel();
    second.spec().name = QStringLiteral("Strip RGB");
    second.spec().legacy = false;
    second.spec().modelClass = ModelClassOrlume;
    second.spec().dimmerCurve = 6;
    second.setPatchMap({});
    const auto firstId = addModel(first);
    const auto secondId = addModel(second);
    const auto typeNamed = addFixture(firstId);
    const auto userNamed = addFixture(firstId);
    {
        Archive::EditTransaction transaction(dbId);
        auto f = Archive::ObjectPtr<Fixture>::edit(userNamed);
        f->setUserName(QStringLiteral("Left truss"));
        auto e = Archive::ObjectPtr<FixtureElement>::edit(f->elementIds()[0]);
        ASSERT_TRUE(e->setRangeName(FunctionGobo, 1, QStringLiteral("my star")));
        transaction.commit();
    }
    ASSERT_EQ(element(fixture(userNamed)->elementIds()[0])->storedRangeName(FunctionGobo, 1),
              QStringLiteral("my star"));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Fixture>::edit(typeNamed)->changeModel(secondId);
        Archive::ObjectPtr<Fixture>::edit(userNamed)->changeModel(secondId);
        transaction.commit();
    }
    EXPECT_EQ(fixture(typeNamed)->getUserName(), QStringLiteral("Strip RGB"));
    EXPECT_EQ(fixture(userNamed)->getUserName(), QStringLiteral("Left truss"));
    EXPECT_EQ(fixture(userNamed)->getDimmerCurve(), 6);
    EXPECT_TRUE(fixture(userNamed)->patchMap().empty());
    EXPECT_TRUE(fixture(userNamed)->isOrlumeModel());
    EXPECT_TRUE(element(fixture(userNamed)->elementIds()[0])->rangeNames().empty());
}

TEST_F(ModelDatabaseTest, CopyPropertiesFrom)
{
    const auto modelId = addModel(threeElementModel());
    const auto sourceId = addFixture(modelId);
    const auto targetId = addFixture(modelId);
    {
        Archive::EditTransaction transaction(dbId);
        auto source = Archive::ObjectPtr<Fixture>::edit(sourceId);
        source->setUserName(QStringLiteral("Source"));
        source->setMaximumIntensity(0x4000);
        source->setInvertTilt(true);
        source->setDimmerCurve(DimmerCurveDamped);
        Archive::ObjectPtr<FixtureElement>::edit(source->elementIds()[2])
            ->setRangeName(FunctionGobo, 1, QStringLiteral("logo"));
        transaction.commit();
    }
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Fixture>::edit(targetId)->copyPropertiesFrom(*fixture(sourceId));
        transaction.commit();
    }
    const auto target = fixture(targetId);
    EXPECT_EQ(target->getUserName(), QStringLiteral("Source"));
    EXPECT_EQ(target->maximumIntensity(), 0x4000u);
    EXPECT_TRUE(target->invertTilt());
    EXPECT_EQ(target->getDimmerCurve(), DimmerCurveDamped);
    EXPECT_EQ(element(target->elementIds()[2])->storedRangeName(FunctionGobo, 1),
              QStringLiteral("logo"));
}

TEST(FixtureTest, WrongTagAndShortStream)
{
    const QByteArray bytes = fixtureBytes({738, false, 255});
    QByteArray wrong = bytes;
    wrong[1] = char(0xBA); // the user id block's tag
    Fixture f;
    const std::string mismatch =
        errorOf([&] { readBytes(wrong, 738, [&](InStream& in) { f.streamIn(in); }); });
    EXPECT_EQ(mismatch, "Tag mismatch when trying to read opening tag UserObjectId");
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes.left(bytes.size() - 2), 738,
                            [&](InStream& in) { f.streamIn(in); });
              }),
              "Error reading from file");
}

TEST_F(ModelDatabaseTest, ChangeModelWithMissingModels)
{
    FixtureModel second = threeElementModel();
    second.spec().name = QStringLiteral("Bar");
    second.spec().legacy = false;
    second.spec().dimmerCurve = 6;
    const auto firstId = addModel(threeElementModel());
    const auto secondId = addModel(second);
    const auto fixtureId = addFixture(firstId);
    {
        Archive::EditTransaction transaction(dbId);
        auto f = Archive::ObjectPtr<Fixture>::edit(fixtureId);
        ASSERT_TRUE(Archive::ObjectPtr<FixtureElement>::edit(f->elementIds()[0])
                        ->setRangeName(FunctionGobo, 1, QStringLiteral("logo")));
        // The new model is missing: only its id is stored.
        f->changeModel(9999);
        transaction.commit();
    }
    auto f = fixture(fixtureId);
    EXPECT_EQ(f->fixtureModelId(), 9999u);
    EXPECT_EQ(f->getUserName(), QStringLiteral("Strip (Legacy)"));
    EXPECT_EQ(f->getDimmerCurve(), 3);
    EXPECT_EQ(f->patchMap(), threeElementModel().patchMap());
    EXPECT_EQ(element(f->elementIds()[0])->storedRangeName(FunctionGobo, 1),
              QStringLiteral("logo"));
    {
        // The current model is missing: the name stays, the new model's settings apply.
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Fixture>::edit(fixtureId)->changeModel(secondId);
        transaction.commit();
    }
    f = fixture(fixtureId);
    EXPECT_EQ(f->fixtureModelId(), secondId);
    EXPECT_EQ(f->getUserName(), QStringLiteral("Strip (Legacy)"));
    EXPECT_EQ(f->getDimmerCurve(), 6);
    EXPECT_TRUE(element(f->elementIds()[0])->rangeNames().empty());
}
