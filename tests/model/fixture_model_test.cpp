#include "model_stream_support.h"

#include "model/fixture_model.h"
#include "model/function_list.h"
#include "model/model_class.h"
#include "model/well_known_function.h"

#include <QBuffer>

#include <iterator>

using namespace ModelTest;

namespace {

FixtureModelElement element(std::vector<PatchPointData> points, std::uint16_t flags = 0)
{
    FixtureModelElement e;
    e.patchPoints = std::move(points);
    e.flags = flags;
    return e;
}

FixtureModelSpec sampleSpec()
{
    FixtureModelSpec spec;
    spec.key = FixtureModelKey(5, 12, 3);
    spec.rdmKeys = {RdmKey(0x4C54, 2, 1), RdmKey(0x0001, 9, 0)};
    spec.uuid = QUuid(QStringLiteral("{6a1c5d0e-3b2f-4c8d-9e7a-1f2b3c4d5e6f}"));
    spec.name = QStringLiteral("Batten");
    spec.legacy = true;
    spec.modelClass = ModelClassLed;
    spec.elementShape = 0;
    spec.elementWidth = 100;
    spec.elementHeight = 50;
    spec.geometry = {{0, 0}, {0x10000, 0}, {-0x8000, 0x20000}};
    spec.extraValue = 0x0102030405060708ull;
    spec.dimmerCurve = 4;
    spec.personality = 2;
    spec.generatorVersion = 0x0103;
    return spec;
}

FixtureModel sampleModel()
{
    FixtureModel model;
    model.setSpec(sampleSpec());
    model.setManufacturerName(QStringLiteral("Veloran"));
    FixtureModelElement first = element({PatchPointData(0, 1), PatchPointData(1, 3)}, 0x0001);
    first.name = QStringLiteral("cell 1");
    first.parameters[FunctionIntensity] = channel(Parameter::Htp8Bit, 0, 255);
    first.parameters[FunctionCyan] = channel(Parameter::Ltp8Bit, 1);
    FixtureModelElement second = element({PatchPointData(1, 3)}, 0x0010);
    second.index = 1;
    second.parameters[FunctionCyan] = channel(Parameter::Ltp8Bit, 0);
    model.setElements({first, second});
    model.setPatchMap({PatchMapEntry(1, 1), PatchMapEntry(1, 0)});
    model.setPatchGroupNames({{0, QStringLiteral("Intensity")}, {1, QStringLiteral("Pixels")}});
    HueTable table;
    table.functionNumber = 40;
    table.name = QStringLiteral("Red");
    table.whiteLevel = 255;
    table.steps[0] = 9;
    table.steps[2047] = 200;
    model.setHueTables({table});
    model.setExtraUuid(QUuid(QStringLiteral("{00000000-0000-0000-0000-0000000000aa}")));
    model.setExtraText2(QStringLiteral("extra"));
    return model;
}

void expectSameModel(const FixtureModel& a, const FixtureModel& b)
{
    EXPECT_EQ(a.spec(), b.spec());
    EXPECT_EQ(a.manufacturerName(), b.manufacturerName());
    EXPECT_EQ(a.elements(), b.elements());
    EXPECT_EQ(a.patchMap(), b.patchMap());
    EXPECT_EQ(a.patchGroupNames(), b.patchGroupNames());
    EXPECT_EQ(a.hueTables(), b.hueTables());
    EXPECT_EQ(a.extraUuid(), b.extraUuid());
    EXPECT_EQ(a.extraText2(), b.extraText2());
}

// A stored model header in the layout of an archive version, from the field list of each version.
QByteArray specBytes(quint16 version, const QString& name, quint16 width, quint16 height)
{
    Bytes b;
    b.tag(121);
    if (version >= 266)
        b.tag(421).u16(0).u16(12).u16(9);
    else if (version >= 264)
        b.tag(421).u16(0).u16(12 * 64 + 9);
    else
        b.u16(0).u16(12 * 64 + 9);
    if (version >= 110)
        b.block(9, 1).tag(297).u16(7).u16(8).u8(9);
    else
        b.u16(7).u16(8).u8(9);
    if (version >= 7)
        b.uuid(QUuid(QStringLiteral("{00000000-0000-0000-0000-000000000007}")));
    b.text(name).u8(ModelClassDali).u8(0).u16(width).u16(height);
    if (version < 55 || version == 62)
        b.block(6, 2).tag(16).u16(0).u16(0).tag(16).u16(3).u16(1);
    else
        b.block(6, 2).tag(16).i32(0).i32(0).tag(16).i32(3 << 16).i32(1 << 16);
    b.u64(77).u8(2).u16(4).u16(0x0102);
    return b.bytes();
}

FixtureModelSpec readSpec(const QByteArray& bytes, quint16 version)
{
    FixtureModelSpec spec;
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { Archive::readValue(in, spec); }))
        << version;
    return spec;
}

} // namespace

TEST(FixtureModelSpecTest, DefaultsAndOperations)
{
    FixtureModelSpec spec;
    EXPECT_FALSE(spec.key.isValid());
    EXPECT_EQ(spec.elementShape, 1);
    EXPECT_EQ(spec.elementWidth, 0xFFFF);
    EXPECT_EQ(spec.geometry, (std::vector<FixtureModelSpec::GeometryPoint>{{0, 0}}));
    EXPECT_EQ(spec.personality, 0xFFFF);
    spec.setElementSize(20, 20000);
    EXPECT_EQ(spec.elementWidth, 40);
    EXPECT_EQ(spec.elementHeight, 10240);
    spec.setElementSize(600, 40);
    EXPECT_EQ(spec.elementWidth, 600);
    EXPECT_EQ(spec.elementHeight, 40);
    spec.name = QStringLiteral("Spot");
    EXPECT_EQ(spec.displayName(true), QStringLiteral("Spot"));
    spec.legacy = true;
    EXPECT_EQ(spec.displayName(true), QStringLiteral("Spot (Legacy)"));
    EXPECT_EQ(spec.displayName(false), QStringLiteral("Spot"));
    EXPECT_EQ(spec.geometryExtent(), std::make_pair(1.0, 1.0));
    spec.geometry = {{0x10000, -0x10000}, {0x40000, 0x8000}};
    EXPECT_EQ(spec.geometryExtent(), std::make_pair(4.0, 2.5));
    spec.geometry.clear();
    EXPECT_EQ(spec.geometryExtent(), std::make_pair(65537.0 / 65536, 65537.0 / 65536));
    spec.clear();
    EXPECT_EQ(spec, FixtureModelSpec());
}

TEST(FixtureModelSpecTest, CurrentFormByteForByte)
{
    const FixtureModelSpec spec = sampleSpec();
    const QByteArray expected = Bytes()
                                    .tag(121)
                                    .tag(421)
                                    .u16(5)
                                    .u16(12)
                                    .u16(3)
                                    .block(9, 2)
                                    .tag(297)
                                    .u16(1)
                                    .u16(9)
                                    .u8(0)
                                    .tag(297)
                                    .u16(0x4C54)
                                    .u16(2)
                                    .u8(1)
                                    .uuid(spec.uuid)
                                    .text(QStringLiteral("Batten (Legacy)"))
                                    .u8(4)
                                    .u8(0)
                                    .u16(100)
                                    .u16(50)
                                    .block(6, 3)
                                    .tag(16)
                                    .i32(0)
                                    .i32(0)
                                    .tag(16)
                                    .i32(0x10000)
                                    .i32(0)
                                    .tag(16)
                                    .i32(-0x8000)
                                    .i32(0x20000)
                                    .u64(0x0102030405060708ull)
                                    .u8(4)
                                    .u16(2)
                                    .u16(0x0103)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, spec); }), expected);
    EXPECT_EQ(binaryRoundTrip(spec), spec);
}

TEST(FixtureModelSpecTest, OldVersions)
{
    struct Case
    {
        quint16 version;
        quint16 width, height;
        bool uuid;
    };
    const Case cases[] = {{6, 60, 40, false},  {7, 60, 40, true},   {54, 60, 40, true},
                          {55, 60, 40, true},  {61, 60, 40, true},  {62, 60, 40, true},
                          {63, 60, 40, true},  {109, 60, 40, true}, {110, 60, 40, true},
                          {263, 60, 40, true}, {264, 60, 40, true}, {265, 60, 40, true},
                          {266, 60, 40, true}, {299, 60, 40, true}, {300, 6, 4, true}};
    for (const Case& c : cases) {
        const FixtureModelSpec spec =
            readSpec(specBytes(c.version, QStringLiteral("Dim"), 6, 4), c.version);
        EXPECT_EQ(spec.key, FixtureModelKey(0, 12, 9)) << c.version;
        EXPECT_EQ(spec.rdmKeys, (std::set<RdmKey>{RdmKey(7, 8, 9)})) << c.version;
        EXPECT_EQ(spec.uuid.isNull(), !c.uuid) << c.version;
        EXPECT_EQ(spec.elementWidth, c.width) << c.version;
        EXPECT_EQ(spec.elementHeight, c.height) << c.version;
        EXPECT_EQ(spec.geometry,
                  (std::vector<FixtureModelSpec::GeometryPoint>{{0, 0}, {3 << 16, 1 << 16}}))
            << c.version;
        EXPECT_EQ(spec.modelClass, ModelClassDali);
        EXPECT_EQ(spec.extraValue, 77u);
        EXPECT_EQ(spec.dimmerCurve, 2);
        EXPECT_EQ(spec.personality, 4);
        EXPECT_EQ(spec.generatorVersion, 0x0102);
    }
}

TEST(FixtureModelSpecTest, LegacySuffixAndSizeWrap)
{
    const FixtureModelSpec legacy =
        readSpec(specBytes(738, QStringLiteral("Wash (Legacy)"), 6, 4), 738);
    EXPECT_EQ(legacy.name, QStringLiteral("Wash"));
    EXPECT_TRUE(legacy.legacy);
    const FixtureModelSpec other =
        readSpec(specBytes(738, QStringLiteral("Wash (legacy)"), 6, 4), 738);
    EXPECT_EQ(other.name, QStringLiteral("Wash (legacy)"));
    EXPECT_FALSE(other.legacy);
    // Sizes below version 300 are multiplied in 16-bit arithmetic.
    const FixtureModelSpec wrapped = readSpec(specBytes(299, QString(), 7000, 1), 299);
    EXPECT_EQ(wrapped.elementWidth, quint16(70000 & 0xFFFF));
}

TEST(FixtureModelTest, ClassAndRoundTrips)
{
    FixtureModel model = sampleModel();
    model.id = 12;
    EXPECT_EQ(model.typeCode(), 230);
    std::unique_ptr<FixtureModel> cloned(model.clone());
    EXPECT_EQ(cloned->id, Archive::INVALID_OBJECT);
    expectSameModel(*cloned, model);
    expectSameModel(*objectRoundTrip(model), model);
    expectSameModel(*textRoundTrip(model), model);
}

TEST(FixtureModelTest, CurrentFormOrder)
{
    FixtureModel model;
    model.setManufacturerName(QStringLiteral("M"));
    model.setPatchGroupNames({{3, QStringLiteral("g")}});
    const QByteArray written = writeBytes([&](OutStream& out) { model.streamOut(out); });
    const QByteArray spec =
        writeBytes([&](OutStream& out) { Archive::writeValue(out, FixtureModelSpec()); });
    const QByteArray expected = Bytes()
                                    .raw(spec)
                                    .text(QStringLiteral("M"))
                                    .block(6, 0)
                                    .block(6, 0)
                                    .block(8, 1)
                                    .u32(3)
                                    .text(QStringLiteral("g"))
                                    .block(6, 0)
                                    .uuid(QUuid())
                                    .text(QString())
                                    .bytes();
    EXPECT_EQ(written, expected);
}

TEST(FixtureModelTest, OldVersionsAndConversions)
{
    const auto modelBytes = [](quint16 version, quint16 mode) {
        Bytes b;
        b.tag(121);
        if (version >= 264)
            b.tag(421);
        b.u16(0);
        if (version >= 266)
            b.u16(12).u16(mode);
        else
            b.u16(12 * 64 + mode);
        if (version >= 110)
            b.block(9, 0);
        else
            b.u16(1).u16(2).u8(3);
        b.uuid(QUuid()).text(QStringLiteral("M")).u8(0).u8(1).u16(400).u16(400);
        b.block(6, 1).tag(16).i32(0).i32(0).u64(0).u8(0).u16(0).u16(0);
        if (version >= 587)
            b.text(QStringLiteral("Maker"));
        // One element with Hue Table 40 and Pan parameters.
        b.block(6, 1).tag(130).text(QString()).u16(0).u16(1).block(8, 2);
        for (quint32 function : {quint32(8), quint32(40)})
            b.u32(function)
                .tag(114)
                .u8(2)
                .u16(function == 8 ? 0 : 2)
                .u16(5)
                .u16(5)
                .u8(1)
                .boolean(false)
                .boolean(false)
                .u16(0)
                .block(6, 0);
        b.block(6, 0);
        if ((version >= 114 && version <= 119) || version >= 144)
            b.block(6, 0);
        if (version >= 73 && version <= 167)
            b.block(6, 0);
        b.block(7, 1).tag(116).u8(0);
        if (version <= 119)
            b.i16(0);
        b.u16(4).u16(360).u16(0).u16(220).u16(0).boolean(false).u16(0);
        b.block(6, 0).block(8, 0);
        if (version >= 73) {
            b.block(6, 1).tag(270);
            if (version > 167)
                b.u32(40);
            if (version > 166)
                b.text(QStringLiteral("Red"));
            b.u8(0).block(34, 2048).raw(QByteArray(2048, 3));
        }
        if (version >= 609)
            b.uuid(QUuid(QStringLiteral("{00000000-0000-0000-0000-000000000001}")))
                .text(QStringLiteral("x"));
        return b.bytes();
    };
    struct Case
    {
        quint16 version;
        quint16 storedMode;
        quint16 mode;
        bool manufacturer;
        bool extra;
        quint16 hueHighlight;
        std::size_t tables;
        quint32 tableFunction; // absent before version 168
        const char* tableName; // absent before version 167
    };
    const Case cases[] = {{738, 9, 9, true, true, 5, 1, 40, "Red"},
                          {609, 9, 9, true, true, 5, 1, 40, "Red"},
                          {608, 9, 9, true, false, 5, 1, 40, "Red"},
                          {587, 9, 9, true, false, 5, 1, 40, "Red"},
                          {586, 9, 9, false, false, 5, 1, 40, "Red"},
                          {266, 9, 9, false, false, 5, 1, 40, "Red"},
                          {265, 9, 67, false, false, 5, 1, 40, "Red"},
                          {256, 9, 67, false, false, 5, 1, 40, "Red"},
                          {255, 9, 67, false, false, 0xFFFF, 1, 40, "Red"},
                          {168, 9, 67, false, false, 0xFFFF, 1, 40, "Red"},
                          {167, 9, 67, false, false, 5, 1, 0, "Red"},
                          {166, 9, 67, false, false, 5, 1, 0, ""},
                          {73, 9, 67, false, false, 5, 1, 0, ""},
                          {72, 9, 67, false, false, 5, 0, 0, ""}};
    for (const Case& c : cases) {
        FixtureModel model;
        EXPECT_TRUE(readBytes(modelBytes(c.version, c.storedMode), c.version, [&](InStream& in) {
            model.streamIn(in);
        })) << c.version;
        EXPECT_EQ(model.spec().key.modeId(), c.mode) << c.version;
        EXPECT_EQ(model.manufacturerName().isEmpty(), !c.manufacturer) << c.version;
        EXPECT_EQ(model.extraUuid().isNull(), !c.extra) << c.version;
        ASSERT_EQ(model.hueTables().size(), c.tables) << c.version;
        if (c.tables != 0) {
            EXPECT_EQ(model.hueTables()[0].functionNumber, c.tableFunction) << c.version;
            EXPECT_EQ(model.hueTables()[0].name, QLatin1String(c.tableName)) << c.version;
            EXPECT_EQ(model.hueTables()[0].steps[2047], 3);
        }
        EXPECT_EQ(model.elements()[0].parameters.at(40).highlightValue, c.hueHighlight)
            << c.version;
        EXPECT_EQ(model.elements()[0].parameters.at(8).highlightValue, 5) << c.version;
    }
}

TEST(FixtureModelTest, LegacyKeyMapping)
{
    struct Case
    {
        quint16 model, mode, expected;
    };
    const Case cases[] = {{17, 4, 64}, {17, 5, 65}, {11, 2, 64}, {11, 3, 65},
                          {83, 2, 64}, {83, 3, 65}, {12, 6, 64}, {12, 9, 67},
                          {12, 5, 5},  {17, 6, 6},  {13, 7, 7}};
    for (const Case& c : cases) {
        Bytes b;
        b.tag(121)
            .tag(421)
            .u16(0)
            .u16(c.model * 64 + c.mode)
            .block(9, 0)
            .uuid(QUuid())
            .text(QString())
            .u8(0)
            .u8(1)
            .u16(40)
            .u16(40)
            .block(6, 0)
            .u64(0)
            .u8(0)
            .u16(0)
            .u16(0)
            .block(6, 0)
            .block(6, 0)
            .block(8, 0)
            .block(6, 0);
        FixtureModel model;
        EXPECT_TRUE(readBytes(b.bytes(), 265, [&](InStream& in) { model.streamIn(in); }));
        EXPECT_EQ(model.spec().key, FixtureModelKey(0, c.model, c.expected))
            << c.model << "/" << c.mode;
    }
}

TEST(FixtureModelTest, HueTableCountIsAlways2048)
{
    const auto tableBytes = [](quint32 count) {
        return Bytes()
            .tag(270)
            .u32(4)
            .text(QStringLiteral("Red"))
            .u8(1)
            .block(34, count)
            .raw(QByteArray(int(count), 7))
            .bytes();
    };
    HueTable table;
    EXPECT_TRUE(
        readBytes(tableBytes(10), 738, [&](InStream& in) { Archive::readValue(in, table); }));
    EXPECT_EQ(table.steps[9], 7);
    EXPECT_EQ(table.steps[10], 0);
    EXPECT_EQ(errorOf([&] {
                  readBytes(tableBytes(2049), 738,
                            [&](InStream& in) { Archive::readValue(in, table); });
              }),
              "Error reading from file");
    const QByteArray written = writeBytes([&](OutStream& out) { Archive::writeValue(out, table); });
    EXPECT_EQ(written.size(), 2 + 4 + (4 + 6) + 1 + 2 + 4 + 2048);
}

TEST(FixtureModelTest, FootprintsAndQueries)
{
    FixtureModel model = sampleModel();
    EXPECT_EQ(model.patchGroupFootprint(), (FixtureModel::GroupFootprint{{0, 1}, {1, 6}}));
    EXPECT_EQ(model.footprint(1, true), 6);
    EXPECT_EQ(model.patchGroupName(1), QStringLiteral("Pixels"));
    EXPECT_EQ(model.patchGroupName(2), QString());
    EXPECT_TRUE(model.hasFunction(FunctionCyan));
    EXPECT_FALSE(model.hasFunction(FunctionPan));
    EXPECT_TRUE(model.hasColourMixing());
    EXPECT_FALSE(model.hasNoColourWheel());
    EXPECT_TRUE(model.hasHueTable(40));
    EXPECT_EQ(model.hueTableName(40), QStringLiteral("Red"));
    EXPECT_EQ(model.hueTableName(41), QString());
    EXPECT_TRUE(model.singleElementFootprint().empty());
    EXPECT_EQ(model.daliColourKind(), 255);

    model.mutableElements().pop_back();
    EXPECT_EQ(model.patchGroupFootprint(), (FixtureModel::GroupFootprint{{0, 1}, {1, 3}}));
    EXPECT_EQ(model.singleElementFootprint(), model.patchGroupFootprint());
    std::uint8_t bytes[4] = {};
    EXPECT_EQ(model.highlightBytes(0, bytes, 4), 1);
    EXPECT_EQ(bytes[0], 255);

    FixtureModel other = sampleModel();
    EXPECT_TRUE(model.hasDifferentPatchLayout(other));
    EXPECT_FALSE(other.hasDifferentPatchLayout(sampleModel()));

    model.clearDefinitionData();
    EXPECT_EQ(model.spec(), FixtureModelSpec());
    EXPECT_TRUE(model.elements().empty());
    EXPECT_TRUE(model.patchGroupFootprint().empty());
    EXPECT_TRUE(model.hueTables().empty());
    EXPECT_TRUE(model.hasNoColourWheel());
}

TEST(FixtureModelTest, DaliColourKinds)
{
    struct Case
    {
        std::vector<std::uint32_t> functions;
        std::uint16_t flags;
        int expected;
    };
    const Case cases[] = {{{FunctionIntensity, FunctionCyan}, 0x0001, 1},
                          {{FunctionIntensity, FunctionWhite}, 0x0001, 3},
                          {{FunctionIntensity, FunctionColourTemperature}, 0, 2},
                          {{FunctionIntensity, FunctionAmber}, 0, 3},
                          {{FunctionIntensity}, 0, 0}};
    for (const Case& c : cases) {
        FixtureModel model;
        model.spec().modelClass = ModelClassDali;
        EXPECT_EQ(model.daliColourKind(), 0);
        FixtureModelElement e = element({PatchPointData(0, 1)}, c.flags);
        for (std::uint32_t f : c.functions)
            e.parameters[f] = channel(0, 0);
        model.setElements({e});
        EXPECT_EQ(model.daliColourKind(), c.expected);
    }
}

TEST(FixtureModelTest, FlagQueriesOverTheElements)
{
    // One element per entry: (flags, Intensity present, Intensity virtual, Colour present).
    struct Element
    {
        std::uint16_t flags;
        bool intensity;
        bool isVirtual;
        bool colourWheel;
    };
    struct Case
    {
        std::vector<Element> elements;
        bool mixing, nonColour, mixingOrHue, virtualIntensity, mixedIntensity, leadingReal, noWheel;
    };
    const Case cases[] = {
        {{}, false, false, false, false, false, false, true},
        {{{0x0001, true, true, false}}, true, false, true, true, true, false, false},
        {{{0x1000, true, true, false}}, false, false, true, true, true, false, true},
        {{{0x0004, true, false, false}}, false, false, false, false, true, true, true},
        {{{0x0006, true, false, false}}, false, true, false, false, true, false, true},
        {{{0x0004, false, false, false}, {0x0004, true, true, false}},
         false,
         false,
         false,
         true,
         false,
         false,
         true},
        {{{0x0004, false, false, false}, {0x0000, true, false, false}},
         false,
         false,
         false,
         false,
         false,
         false,
         true},
        {{{0x0000, false, false, true}}, false, false, false, false, false, false, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<FixtureModelElement> elements;
        for (const Element& stored : c.elements) {
            FixtureModelElement e = element({PatchPointData(0, 2)}, stored.flags);
            if (stored.intensity) {
                e.parameters[FunctionIntensity] = channel(Parameter::Htp8Bit, 0);
                e.parameters[FunctionIntensity].isVirtual = stored.isVirtual;
            }
            if (stored.colourWheel)
                e.parameters[FunctionColour] = channel(Parameter::Ltp8Bit, 1);
            elements.push_back(e);
        }
        FixtureModel model;
        model.setElements(elements);
        EXPECT_EQ(model.hasColourMixing(), c.mixing) << i;
        EXPECT_EQ(model.hasNonColourFunctions(), c.nonColour) << i;
        EXPECT_EQ(model.hasColourMixingOrHueTables(), c.mixingOrHue) << i;
        EXPECT_EQ(model.hasVirtualIntensity(), c.virtualIntensity) << i;
        EXPECT_EQ(model.hasColourMixedIntensity(), c.mixedIntensity) << i;
        EXPECT_EQ(model.leadingIntensityIsReal(), c.leadingReal) << i;
        EXPECT_EQ(model.hasNoColourWheel(), c.noWheel) << i;
    }
}

TEST(FixtureModelTest, RemapFunctionsMovesParametersAndTables)
{
    FixtureModel model = sampleModel();
    model.remapFunctions({{FunctionIntensity, 100}, {FunctionCyan, 101}});
    EXPECT_TRUE(model.hasFunction(100));
    EXPECT_TRUE(model.hasFunction(101));
    EXPECT_FALSE(model.hasFunction(FunctionCyan));
    EXPECT_EQ(model.hueTables()[0].functionNumber, 40u); // unmapped: kept
    model.remapFunctions({{100, 0}, {101, 1}, {40, 41}});
    EXPECT_EQ(model.hueTables()[0].functionNumber, 41u);
}

TEST(FixtureModelTest, HueTableConversion)
{
    FunctionList functions;
    QByteArray list("Intensity = i\nCyan = c\nMagenta = c\nYellow = c\nColour Temperature = c\n"
                    "Amber = a\nWhite = a\nHue Table 0 = c\nHue Table 1 = c\nHue Table 2 = c\n"
                    "Hue Table 3 = c\n");
    QBuffer device(&list);
    device.open(QIODevice::ReadOnly);
    functions.loadFunctions(&device);

    FixtureModel model;
    model.spec().key = FixtureModelKey(5, 12, 3);
    FixtureModelElement e = element({PatchPointData(0, 4)}, 0x0001 | 0x0800);
    e.parameters[FunctionIntensity] = channel(Parameter::Htp8Bit, 0xFFFF);
    e.parameters[FunctionIntensity].isVirtual = true;
    e.parameters[FunctionCyan] = channel(Parameter::Ltp8Bit, 2);
    e.parameters[FunctionMagenta] = channel(Parameter::Ltp8Bit, 1);
    e.parameters[FunctionYellow] = channel(Parameter::Ltp16Bit, 3);
    e.parameters[FunctionAmber] = channel(Parameter::Ltp8Bit, 0);
    model.setElements({e});
    ASSERT_TRUE(model.convertToHueTables(functions));
    EXPECT_EQ(model.spec().key.modeId(), 67);
    const FixtureModelElement& converted = model.elements()[0];
    EXPECT_EQ(converted.flags, (0x0801 & 0xEFFA) | 0x1004);
    EXPECT_EQ(converted.parameters.count(FunctionAmber), 0u);
    EXPECT_TRUE(converted.parameters.at(FunctionCyan).isVirtual);
    const Parameter& red = converted.parameters.at(7);
    EXPECT_EQ(red.patchOffset, 2);
    EXPECT_TRUE(red.colourScaled);
    EXPECT_EQ(red.ranges[0], ParamRange(0, 255, QStringLiteral("Red"), 2));
    EXPECT_EQ(converted.parameters.at(9).highlightValue, 0xFFFF); // Blue, 16-bit
    ASSERT_EQ(model.hueTables().size(), 4u);
    // In the order of the old patch offsets: Amber 0, Green 1, Red 2, Blue 3.
    EXPECT_EQ(model.hueTables()[0].name, QStringLiteral("Amber"));
    EXPECT_EQ(model.hueTables()[1].name, QStringLiteral("Green"));
    EXPECT_EQ(model.hueTables()[2].name, QStringLiteral("Red"));
    EXPECT_EQ(model.hueTables()[3].functionNumber, 9u);
    EXPECT_EQ(model.hueTables()[2].whiteLevel, 255);
    EXPECT_EQ(model.hueTables()[2].steps[0], 255);

    // A channel with two ranges cannot be converted: nothing but the key changes.
    FixtureModel refused;
    e.parameters[FunctionMagenta].ranges.push_back(ParamRange(10, 20));
    refused.setElements({e});
    EXPECT_FALSE(refused.convertToHueTables(functions));
    EXPECT_EQ(refused.elements()[0], e);
    EXPECT_TRUE(refused.hueTables().empty());

    FixtureModel plain;
    plain.setElements({element({PatchPointData(0, 1)}, 0x0001)});
    EXPECT_TRUE(plain.convertToHueTables(functions));
    EXPECT_EQ(plain.spec().key, FixtureModelKey());
}

TEST(FixtureModelTest, ShortStreamFails)
{
    const QByteArray bytes = writeBytes([](OutStream& out) { sampleModel().streamOut(out); });
    FixtureModel model;
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes.left(bytes.size() - 3), 738,
                            [&](InStream& in) { model.streamIn(in); });
              }),
              "Error reading from file");
}
