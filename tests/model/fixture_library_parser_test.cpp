#include "definition_test_support.h"

#include "model/hue_table.h"
#include "model/model_class.h"
#include "model/well_known_function.h"

#include <QBuffer>

#include <vector>

using namespace DefinitionTest;

namespace {

struct LineCase
{
    QStringList lines;
    const char* error;
};

QStringList withLines(QStringList lines, const QStringList& more)
{
    return lines << more;
}

void expectErrors(const std::vector<LineCase>& cases)
{
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const FixtureParseResult result = parseLines(cases[i].lines);
        EXPECT_EQ(result.error, QString::fromUtf8(cases[i].error))
            << "case " << i << ": " << cases[i].lines.join(QLatin1String(" | ")).toStdString();
    }
}

// A text of hue rows: `rows` lines of one value per table, every line but the last continued.
QStringList hueRows(int rows, int tables, bool continueLast = false)
{
    QStringList values;
    for (int t = 0; t < tables; ++t)
        values << QStringLiteral("1");
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QString row = values.join(QLatin1Char(','));
        if (r + 1 < rows || continueLast)
            row += QLatin1Char('\\');
        lines << (r == 0 ? QStringLiteral("huetable = ") + row : row);
    }
    return lines;
}

} // namespace

TEST(FixtureLibraryParserTest, DefinitionFilesFromTheLibrary)
{
    const FixtureParseResult par = parseFile(QStringLiteral("led_par_rgba.txt"), testParams());
    ASSERT_TRUE(par.error.isEmpty()) << par.error.toStdString();
    const FixtureModelSpec& spec = par.model.spec();
    EXPECT_EQ(spec.name, QStringLiteral("Par 18 RGBA"));
    EXPECT_FALSE(spec.legacy);
    EXPECT_EQ(spec.key, FixtureModelKey(17, 12, 3));
    EXPECT_EQ(spec.uuid, QUuid(QStringLiteral("{3f8a2c71-5d4e-4b9a-8c16-2e7f90a1b3c4}")));
    EXPECT_EQ(spec.modelClass, ModelClassLed);
    EXPECT_EQ(spec.elementWidth, 255);
    EXPECT_EQ(spec.elementHeight, 255);
    EXPECT_EQ(spec.dimmerCurve, 7);
    EXPECT_EQ(spec.personality, 6);
    EXPECT_EQ(spec.generatorVersion, 0x0103);
    EXPECT_EQ(spec.geometry, (std::vector<FixtureModelSpec::GeometryPoint>{{0, 0}}));
    EXPECT_EQ(par.model.patchGroupNames().at(0), QStringLiteral("Intensity"));
    ASSERT_EQ(par.model.elements().size(), 1u);
    const FixtureModelElement& head = par.model.elements()[0];
    EXPECT_EQ(head.name, QStringLiteral("Head"));
    EXPECT_EQ(head.patchPoints, (std::vector<PatchPointData>{PatchPointData(0, 6)}));
    EXPECT_EQ(head.flags, 0x0001 | 0x0002 | 0x0800);
    const Parameter& intensity = head.parameters.at(FunctionIntensity);
    EXPECT_EQ(intensity.patchOffset, 0);
    EXPECT_EQ(intensity.highlightValue, 0x00FF);
    EXPECT_EQ(intensity.dimmerCurve, 7);
    EXPECT_EQ(head.parameters.at(FunctionAmber).patchOffset, 4);
    const Parameter& strobe = head.parameters.at(FunctionStrobe);
    EXPECT_EQ(strobe.patchOffset, 5);
    ASSERT_EQ(strobe.ranges.size(), 2u);
    EXPECT_EQ(strobe.ranges[1], ParamRange(10, 255, QStringLiteral("slow to fast")));

    const FixtureParseResult spot = parseFile(QStringLiteral("spot_moving_head.txt"), testParams());
    ASSERT_TRUE(spot.error.isEmpty()) << spot.error.toStdString();
    EXPECT_EQ(spot.model.spec().elementWidth, 600);
    EXPECT_EQ(spot.model.spec().rdmKeys, (std::set<RdmKey>{RdmKey(0x1A2B, 0x10, 1)}));
    EXPECT_EQ(spot.model.spec().uuid,
              QUuid(QStringLiteral("{9d0c1e2f-3a4b-4c5d-8e6f-708192a3b4c5}")));
    const FixtureModelElement& moving = spot.model.elements()[0];
    EXPECT_EQ(moving.panRange, 540);
    EXPECT_EQ(moving.panOffset, 10);
    EXPECT_EQ(moving.tiltRange, 270);
    EXPECT_EQ(moving.tiltOffset, 0);
    EXPECT_EQ(moving.patchPoints, (std::vector<PatchPointData>{PatchPointData(1, 9)}));
    EXPECT_EQ(spot.model.patchGroupName(1), QStringLiteral("Fixture"));
    EXPECT_EQ(moving.duplicates.size(), 2u);
    EXPECT_EQ(moving.duplicates[1].destination, 8);
    EXPECT_EQ(moving.duplicates[1].source, 1);
    const Parameter& gobo = moving.parameters.at(FunctionGobo);
    EXPECT_EQ(gobo.crossfade, Parameter::CrossfadeSnap);
    EXPECT_EQ(gobo.ranges[0], ParamRange(0, 0, QStringLiteral("open"), ParamRange::SingleValue));
    EXPECT_EQ(gobo.ranges[2].flags, ParamRange::NameMarker);
    EXPECT_EQ(gobo.ranges[2].mode.bits, RangeMode::SpinForward);
    EXPECT_EQ(moving.parameters.at(FunctionIris).ranges[0].flags,
              ParamRange::Inverted | ParamRange::Centred);
    // Intensity without colour gets virtual colour mixing.
    EXPECT_TRUE(moving.parameters.at(FunctionCyan).isVirtual);
    EXPECT_EQ(moving.flags, 0x0002 | 0x0004);
}

TEST(FixtureLibraryParserTest, PixelBattenWithGridAndPatchMap)
{
    const FixtureParseResult result = parseFile(QStringLiteral("pixel_batten.txt"), testParams());
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    const std::vector<FixtureModelElement>& elements = result.model.elements();
    ASSERT_EQ(elements.size(), 9u);
    EXPECT_EQ(elements[0].name, QStringLiteral("Master"));
    EXPECT_EQ(elements[0].flags, FixtureModelElement::Hidden);
    EXPECT_EQ(elements[0].parameters.at(FunctionIntensity).highlightValue, 0xFFFF);
    // The hidden master counts into the copies' numbers.
    EXPECT_EQ(elements[1].name, QStringLiteral("Pixel 2"));
    EXPECT_EQ(elements[8].name, QStringLiteral("Pixel 9"));
    for (std::size_t i = 0; i < elements.size(); ++i)
        EXPECT_EQ(elements[i].index, i);
    EXPECT_EQ(elements[8].patchPoints, (std::vector<PatchPointData>{PatchPointData(1, 3)}));
    EXPECT_TRUE(elements[1].parameters.at(FunctionIntensity).isVirtual);
    EXPECT_TRUE(elements[1].parameters.at(FunctionCyan).colourScaled);
    EXPECT_EQ(result.model.patchGroupNames(),
              (std::map<std::uint32_t, QString>{{0, QStringLiteral("master")},
                                                {1, QStringLiteral("pixels")}}));
    const std::vector<PatchMapEntry> map = {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4},
                                            {1, 8}, {1, 7}, {1, 6}, {1, 5}};
    EXPECT_EQ(result.model.patchMap(), map);
    const std::vector<FixtureModelSpec::GeometryPoint> grid = {
        {0, 0},       {0x10000, 0},       {0x20000, 0},       {0x30000, 0},
        {0, 0x10000}, {0x10000, 0x10000}, {0x20000, 0x10000}, {0x30000, 0x10000}};
    EXPECT_EQ(result.model.spec().geometry, grid);
}

TEST(FixtureLibraryParserTest, CommentsOnlyAndEmptyTexts)
{
    const FixtureParseResult comments =
        parseFile(QStringLiteral("comments_only.txt"), testParams());
    EXPECT_TRUE(comments.error.isEmpty());
    EXPECT_FALSE(comments.model.spec().key.isValid());
    EXPECT_TRUE(comments.model.elements().empty());
    EXPECT_TRUE(parseLines({}).error.isEmpty());
    EXPECT_TRUE(FixtureLibraryParser::parseFixtureModel(nullptr, testParams()).error.isEmpty());
    // Lines before "fixture" that need no fixture are read; the checks never run.
    EXPECT_TRUE(
        parseLines({QStringLiteral("version = 4"), QStringLiteral("count = 3")}).error.isEmpty());
}

TEST(FixtureLibraryParserTest, FixtureLevelMessages)
{
    expectErrors({
        {{QStringLiteral("version = 5")}, "Line 1: Unsupported syntax version: 5"},
        {{QStringLiteral("version = four")}, "Line 1: Unsupported syntax version: four"},
        {{QStringLiteral("// note"), QString(), QStringLiteral("manuid = 3")},
         "Line 3: manuid keyword found before fixture keyword"},
        {{QStringLiteral("fixture = A"), QStringLiteral("fixture = B")},
         "Line 2: Duplicate fixture keyword found"},
        {{QStringLiteral("fixture = A"), QStringLiteral("modelid = 1024")},
         "Line 2: Model id is greater than allowed maximum (1023)"},
        {{QStringLiteral("fixture = A"), QStringLiteral("modeid = 64")},
         "Line 2: Mode id is greater than allowed maximum (63)"},
        {{QStringLiteral("fixture = A"), QStringLiteral("rdmmodeid = 1")},
         "Line 2: Unexpected rdmmodeid"},
        {{QStringLiteral("fixture = A"), QStringLiteral("rdmmodelid = 10")},
         "Line 2: Unexpected rdmmodelid"},
        {{QStringLiteral("fixture = A"), QStringLiteral("rdmkey = 1a2b,10")},
         "Line 2: Badly formed rdmkey"},
        {{QStringLiteral("fixture = A"), QStringLiteral("rdmkey = 1a2b,10,12345")},
         "Line 2: Badly formed rdmkey"},
        {{QStringLiteral("fixture = A"), QStringLiteral("dimensions = 3.9x100")},
         "Line 2: X dimension should be between 40 and 10240"},
        {{QStringLiteral("fixture = A"), QStringLiteral("dimensions = 10x1024.1")},
         "Line 2: Y dimension should be between 40 and 10240"},
        {{QStringLiteral("fixture = A"), QStringLiteral("dimensions = 99999999999x10")},
         "Line 2: X dimension should be between 40 and 10240"},
        {{QStringLiteral("fixture = A"), QStringLiteral("class = Spot")},
         "Line 2: Invalid model class"},
        {{QStringLiteral("fixture = A"), QStringLiteral("shape = round")},
         "Line 2: Invalid element shape"},
        {{QStringLiteral("fixture = A"), QStringLiteral("dimmercurve = log")},
         "Line 2: Invalid dimmer curve"},
        {{QStringLiteral("fixture = A"), QStringLiteral("white_mode = warm")},
         "Line 2: Invalid white_mode \"warm\""},
        {{QStringLiteral("fixture = A"), QStringLiteral("colour = red")},
         "Unrecognised keyword at line 2"},
        {{QStringLiteral("fixture = A"), QStringLiteral("standard = dmx")},
         "Unrecognised keyword at line 2"},
        {{QStringLiteral("fixture = A"), QStringLiteral("patchdirection = up")},
         "Unrecognised keyword at line 2"},
        {{QStringLiteral("fixture = A"), QStringLiteral("Manuid = 3")},
         "Unrecognised keyword at line 2"},
        {{QStringLiteral("fixture = A"), QStringLiteral("hidden elements")},
         "Unrecognised keyword at line 2"},
        {{QStringLiteral("fixture = A"), QStringLiteral("hidden = 1")},
         "Line 2: hidden keyword found before element keyword"},
        {{QStringLiteral("fixture = A"), QStringLiteral("parameter = Pan")},
         "Line 2: parameter keyword found before patchgroup keyword"},
    });
}

TEST(FixtureLibraryParserTest, AcceptedBoundaries)
{
    QStringList lines = header();
    lines.replace(2, QStringLiteral("modelid = 1023"));
    lines.replace(3, QStringLiteral("modeid = 63"));
    lines.prepend(QStringLiteral("version = 4"));
    lines << QStringLiteral("dimensions = 4x1024") << parameterLines(QStringLiteral("Intensity"));
    // The lines pass; model 1023 is the wildcard, which the model check then refuses.
    const FixtureParseResult result = parseLines(lines);
    EXPECT_EQ(result.error, QStringLiteral("ModelId not set"));
    EXPECT_EQ(result.model.spec().key, FixtureModelKey(1, 1023, 63));
    EXPECT_EQ(result.model.spec().elementWidth, 40);
    EXPECT_EQ(result.model.spec().elementHeight, 10240);
}

TEST(FixtureLibraryParserTest, IdentityLines)
{
    // A mode before the model is kept; a model alone takes mode 0.
    const FixtureParseResult ordered =
        parseLines({QStringLiteral("fixture = A (Legacy)"), QStringLiteral("manuid = 40000"),
                    QStringLiteral("modeid = 3"), QStringLiteral("modelid = 7"),
                    QStringLiteral("name = B (Legacy)"), QStringLiteral("personality = x"),
                    QStringLiteral("generator = 2-17")});
    EXPECT_EQ(ordered.model.spec().key, FixtureModelKey(40000 & 0x7FFF, 7, 3));
    EXPECT_EQ(ordered.model.spec().name, QStringLiteral("B"));
    EXPECT_EQ(ordered.model.spec().personality, 0);
    EXPECT_EQ(ordered.model.spec().generatorVersion, 2 * 256 + 17);
    const FixtureParseResult alone =
        parseLines({QStringLiteral("fixture = A"), QStringLiteral("modelid = 7")});
    EXPECT_EQ(alone.model.spec().key.modelId(), 7);
    EXPECT_EQ(alone.model.spec().key.modeId(), 0);

    // "dimensions" without the "x" form is ignored; "yoke" makes a spot; the class default size
    // gives way to a size given before it.
    const FixtureParseResult spot = parseLines(
        withLines(header(QStringLiteral("unknown")),
                  QStringList{QStringLiteral("dimensions = 40 by 10"), QStringLiteral("yoke = 1")} +
                      parameterLines(QStringLiteral("Intensity"))));
    EXPECT_TRUE(spot.error.isEmpty()) << spot.error.toStdString();
    EXPECT_EQ(spot.model.spec().modelClass, ModelClassSpot);
    EXPECT_EQ(spot.model.spec().elementWidth, 10240);
    QStringList sized = header(QStringLiteral("wash"));
    sized.insert(4, QStringLiteral("dimensions = 12.5x30"));
    const FixtureParseResult wash =
        parseLines(sized << parameterLines(QStringLiteral("Intensity")));
    EXPECT_EQ(wash.model.spec().elementWidth, 125);
    EXPECT_EQ(wash.model.spec().elementHeight, 300);
    const FixtureParseResult mirror =
        parseLines(header(QStringLiteral("mirror")) << parameterLines(QStringLiteral("Intensity")));
    EXPECT_EQ(mirror.model.spec().elementWidth, 600);
    EXPECT_TRUE(mirror.model.elements()[0].mirror);
}

TEST(FixtureLibraryParserTest, RdmKeys)
{
    FixtureLibraryParser::ParseFixtureModelParams params = testParams();
    params.findManufacturer = [](std::uint16_t id) -> std::uint16_t {
        return id == 17 ? 0x4C54 : 0xFFFF;
    };
    const FixtureParseResult listed =
        parseLines({QStringLiteral("fixture = A"), QStringLiteral("manuid = 17"),
                    QStringLiteral("rdmmodelid = 10"), QStringLiteral("rdmmodeid = 1"),
                    QStringLiteral("rdmmodelid = 11"), QStringLiteral("rdmmodeid = 1ff"),
                    QStringLiteral("estaid = 1a2b"), QStringLiteral("rdmmodelid = 20"),
                    QStringLiteral("estaid = 0001"), QStringLiteral("rdmkey = 1a2b,10,1ff"),
                    QStringLiteral("rdmmodelid = 30")},
                   params);
    EXPECT_EQ(listed.model.spec().rdmKeys,
              (std::set<RdmKey>{RdmKey(0x4C54, 0x10, 1), RdmKey(0x4C54, 0x11, 0xFF),
                                RdmKey(0x1A2B, 0x20, 0), RdmKey(0x1A2B, 0x10, 0xFF),
                                RdmKey(0x0001, 0x30, 0)}));
    // The key still pending at the end is added with mode 0 once the text reads through.
    QStringList complete = header();
    complete.insert(1, QStringLiteral("estaid = 1a2b"));
    complete.insert(2, QStringLiteral("rdmmodelid = 10"));
    const FixtureParseResult ended =
        parseLines(complete << parameterLines(QStringLiteral("Intensity")));
    EXPECT_TRUE(ended.error.isEmpty()) << ended.error.toStdString();
    EXPECT_EQ(ended.model.spec().rdmKeys, (std::set<RdmKey>{RdmKey(0x1A2B, 0x10, 0)}));
}

TEST(FixtureLibraryParserTest, ParameterLines)
{
    expectErrors({
        {withLines(header(), {QStringLiteral("parameter = Sparkle")}),
         "Line 7: Sparkle is not a recognised function name"},
        {withLines(header(), {QStringLiteral("type = ltp32bit")}),
         "Line 7: Invalid parameter type"},
        {withLines(header(), {QStringLiteral("crossfade = fade")}),
         "Line 7: Invalid crossfade type"},
        {withLines(header(), {QStringLiteral("range = 5")}), "Line 7: Invalid parameter range"},
        {withLines(header(), {QStringLiteral("deflection = 540")}),
         "Line 7: deflection keyword found before parameter keyword"},
        {withLines(header(), parameterLines(QStringLiteral("Red"))
                                 << QStringLiteral("deflection = 540")),
         "Line 10: deflection keyword is not allowed in function Red"},
        {withLines(header(), parameterLines(QStringLiteral("Red")) << QStringLiteral("offset = 5")),
         "Line 10: offset keyword is not allowed in function Red"},
        {withLines(header(), {QStringLiteral("parameter = Red"), QStringLiteral("type = ltp8bit")}),
         "No paramranges specified"},
        {withLines(header(), parameterLines(QStringLiteral("Red"))
                                 << parameterLines(QStringLiteral("Red"))),
         "Duplicate parameter 'Red'"},
        {withLines(header(), {QStringLiteral("duplicate = Pan")}),
         "No parameter 'Pan' to duplicate"},
        {withLines(header(), {QStringLiteral("duplicate = Sparkle")}),
         "Line 7: Sparkle is not a recognised function name"},
        {withLines(header(), parameterLines(QStringLiteral("Pan"))
                                 << QStringLiteral("patchgroup = h")
                                 << QStringLiteral("constant = 1")
                                 << QStringLiteral("duplicate = Pan")),
         "Duplicate parameter must be with same patch group"},
    });

    // Without "type" a parameter passes as one channel; non-numbers read as 0; "Beam Fx" finds
    // "Beam Fx <>"; lines before "parameter" count for it.
    const FixtureParseResult read = parseLines(withLines(
        header(), {QStringLiteral("default = 12"), QStringLiteral("parameter = Beam Fx"),
                   QStringLiteral("range = 0, 255, %"), QStringLiteral("parameter = Tilt"),
                   QStringLiteral("default = lots"), QStringLiteral("highlight = 300"),
                   QStringLiteral("range = 0, 255, %"), QStringLiteral("deflection = 200"),
                   QStringLiteral("offset = 15"), QStringLiteral("duplicate = Tilt")}));
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const FixtureModelElement& element = read.model.elements()[0];
    const Parameter& beam = element.parameters.at(beamFx);
    EXPECT_EQ(beam.type, Parameter::Unset);
    EXPECT_EQ(beam.defaultValue, 12);
    EXPECT_EQ(beam.highlightValue, 12);
    const Parameter& tilt = element.parameters.at(FunctionTilt);
    EXPECT_EQ(tilt.patchOffset, 1);
    EXPECT_EQ(tilt.defaultValue, 0);
    EXPECT_EQ(tilt.highlightValue, 300);
    EXPECT_EQ(element.tiltRange, 200);
    EXPECT_EQ(element.tiltOffset, 15);
    EXPECT_EQ(element.patchPoints, (std::vector<PatchPointData>{PatchPointData(0, 3)}));

    // A 16-bit Intensity takes the full 16-bit highlight and the model's dimmer curve.
    QStringList curved = header();
    curved.insert(5, QStringLiteral("dimmercurve = brake"));
    const FixtureParseResult wide = parseLines(curved << QStringLiteral("parameter = Intensity")
                                                      << QStringLiteral("type = htp16bit")
                                                      << QStringLiteral("range = 0, 65535, %"));
    const Parameter& intensity = wide.model.elements()[0].parameters.at(FunctionIntensity);
    EXPECT_EQ(intensity.highlightValue, 0xFFFF);
    EXPECT_EQ(intensity.dimmerCurve, 5);
    EXPECT_EQ(wide.model.elements()[0].name, QStringLiteral("default element"));
}

TEST(FixtureLibraryParserTest, Ranges)
{
    struct RangeCase
    {
        const char* value;
        ParamRange expected;
    };
    const RangeCase accepted[] = {
        {"5, Open", ParamRange(5, 5, QStringLiteral("Open"), ParamRange::SingleValue)},
        {"200, 10", ParamRange(200, 200, QStringLiteral("10"), ParamRange::SingleValue)},
        {"10, 0, name", ParamRange(0, 10, QStringLiteral("name"), ParamRange::Inverted)},
        {"0, 255, %", ParamRange(0, 255, QString(), ParamRange::Proportional)},
        {"0, 255, % , %", ParamRange(0, 255, QStringLiteral("%"), ParamRange::Proportional)},
        {"0,127, centre,CENTRE", ParamRange(0, 127, QStringLiteral("centre"), ParamRange::Centred)},
        {"0, 255, round, WRAP", ParamRange(0, 255, QStringLiteral("round"), ParamRange::Wraps)},
        {"0, 70000, wide", ParamRange(0, 70000 & 0xFFFF, QStringLiteral("wide"))},
        {"128, 255, spin>+",
         ParamRange(128, 255, QStringLiteral("spin>+"), ParamRange::NameMarker)},
        {"0, 9, Spin", ParamRange(0, 9, QStringLiteral("Spin"))},
    };
    for (const RangeCase& c : accepted) {
        ParamRange range;
        ASSERT_TRUE(FixtureLibraryParser::parseParameterRange(QLatin1String(c.value), &range))
            << c.value;
        EXPECT_EQ(range, c.expected) << c.value;
    }
    ParamRange spin;
    FixtureLibraryParser::parseParameterRange(QStringLiteral("1, 2, spin>+"), &spin);
    EXPECT_EQ(spin.mode.bits, RangeMode::SpinForward);
    EXPECT_EQ(spin.displayName(), QStringLiteral("spin>"));

    for (const char* value : {"5", "1, 2, 3, 4, 5", "0, 255, name, LOOP", "open, 255, %",
                              "0, high, %", "70000, name", "-1, 5, x", ""}) {
        ParamRange range(1, 2);
        EXPECT_FALSE(FixtureLibraryParser::parseParameterRange(QLatin1String(value), &range))
            << value;
        EXPECT_EQ(range, ParamRange(1, 2)) << value;
    }
}

TEST(FixtureLibraryParserTest, PatchGroups)
{
    expectErrors({
        {{QStringLiteral("fixture = A"), QStringLiteral("patchgroup = intensity"),
          QStringLiteral("patchgroup = intensity")},
         "Line 3: Invalid patch group"},
        // A group declared first takes number 0, so "intensity" can no longer have it.
        {{QStringLiteral("fixture = A"), QStringLiteral("patchgroup = pixels"),
          QStringLiteral("patchgroup = intensity")},
         "Line 3: Invalid patch group"},
        {withLines(header(), {QStringLiteral("constant = 1"), QStringLiteral("patchgroup = b"),
                              QStringLiteral("constant = 2"), QStringLiteral("patchgroup = g")}),
         "Line 10: Non-adjacent multiple patchgroups of the same name are not allowed"},
    });
    const FixtureParseResult adjacent = parseLines(
        withLines(header(), {QStringLiteral("constant = 1"), QStringLiteral("patchgroup = g"),
                             QStringLiteral("constant = 2"), QStringLiteral("patchgroup = fixture"),
                             QStringLiteral("constant = 3")}));
    EXPECT_TRUE(adjacent.error.isEmpty()) << adjacent.error.toStdString();
    EXPECT_EQ(adjacent.model.elements()[0].patchPoints,
              (std::vector<PatchPointData>{PatchPointData(0, 1), PatchPointData(0, 1),
                                           PatchPointData(1, 1)}));
    EXPECT_EQ(adjacent.model.patchGroupName(1), QStringLiteral("Fixture"));

    // A run of any length stays adjacent: three DALI channels of one group.
    QStringList run = header(QStringLiteral("dali"));
    run << parameterLines(QStringLiteral("Intensity"), QStringLiteral("htp8bit"))
        << QStringLiteral("patchgroup = g") << QStringLiteral("constant = 1")
        << QStringLiteral("patchgroup = g") << QStringLiteral("constant = 2")
        << QStringLiteral("patchgroup = g") << QStringLiteral("constant = 3");
    const FixtureParseResult channels = parseLines(run);
    EXPECT_TRUE(channels.error.isEmpty()) << channels.error.toStdString();
    ASSERT_EQ(channels.model.elements().size(), 1u);
    EXPECT_EQ(channels.model.elements()[0].patchPoints,
              (std::vector<PatchPointData>(4, PatchPointData(0, 1))));
    // After a run another group may follow, but the run's group may not come back.
    expectErrors({
        {withLines(header(), {QStringLiteral("constant = 1"), QStringLiteral("patchgroup = g"),
                              QStringLiteral("constant = 2"), QStringLiteral("patchgroup = b"),
                              QStringLiteral("constant = 3"), QStringLiteral("patchgroup = g")}),
         "Line 12: Non-adjacent multiple patchgroups of the same name are not allowed"},
    });

    // 256 groups fit, a 257th does not; the existing ones can still be chosen.
    QStringList many = {QStringLiteral("fixture = A")};
    for (int i = 0; i < 256; ++i)
        many << QStringLiteral("patchgroup = g%1").arg(i);
    many << QStringLiteral("patchgroup = last");
    EXPECT_EQ(parseLines(many).error, QStringLiteral("Line 258: Patch point last not found"));
    many.removeLast();
    many << QStringLiteral("patchgroup = g7");
    EXPECT_EQ(parseLines(many).error,
              QStringLiteral("Line 258: Non-adjacent multiple patchgroups of the same name are not "
                             "allowed"));
}

TEST(FixtureLibraryParserTest, ElementLinesAfterCommittingLines)
{
    // An "element" line after a constant closes the open element and opens the next.
    const FixtureParseResult result = parseLines(withLines(
        header(), {QStringLiteral("element = A"), QStringLiteral("constant = 7"),
                   QStringLiteral("element = B"), QStringLiteral("constant = 300"),
                   QStringLiteral("invert_intensity = 1"), QStringLiteral("white_mode = additive"),
                   QStringLiteral("element = C"), QStringLiteral("white_mode = subtractive"),
                   QStringLiteral("white_mode = balanced"), QStringLiteral("constant = 1")}));
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    ASSERT_EQ(result.model.elements().size(), 3u);
    EXPECT_EQ(result.model.elements()[2].flags, FixtureModelElement::SubtractiveWhite);
    const FixtureModelElement& b = result.model.elements()[1];
    EXPECT_EQ(b.name, QStringLiteral("B"));
    EXPECT_EQ(b.constants[0].value, 300 & 0xFF);
    EXPECT_EQ(b.constants[0].channel, 0);
    // The second element continues in the group the first ended in.
    EXPECT_EQ(b.patchPoints, (std::vector<PatchPointData>{PatchPointData(0, 1)}));
    EXPECT_EQ(b.flags, FixtureModelElement::InvertIntensity | FixtureModelElement::AdditiveWhite);
}

TEST(FixtureLibraryParserTest, Geometry)
{
    QStringList points = header();
    points.insert(5, QStringLiteral("dimensions = 20x10"));
    points << QStringLiteral("geometry = (0,0) (10, 0) \\") << QStringLiteral("(-5.5,2.5),\\")
           << QStringLiteral("// a comment inside") << QStringLiteral("( 1 , 1 )")
           << QStringLiteral("element = a") << QStringLiteral("constant = 1")
           << QStringLiteral("elementcount = 4");
    const FixtureParseResult read = parseLines(points);
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const std::vector<FixtureModelSpec::GeometryPoint> expected = {
        {0, 0}, {32768, 0}, {-18022, 16384}, {3276, 6553}};
    EXPECT_EQ(read.model.spec().geometry, expected);

    expectErrors({
        {withLines(header(), {QStringLiteral("geometry = 1, 2")}), "Line 7: Badly formed geometry"},
        {withLines(header(), {QStringLiteral("geometry = (1,2)\\"), QStringLiteral("next = 1")}),
         "Line 8: Badly formed geometry"},
        {withLines(header(), QStringList{QStringLiteral("geometry = 2x2")}
                                 << parameterLines(QStringLiteral("Red"))),
         "Geometry does not match visible element count"},
    });

    // Without geometry each visible element takes the next place on one row.
    const FixtureParseResult row = parseLines(
        withLines(header(), {QStringLiteral("constant = 1"), QStringLiteral("element = hidden one"),
                             QStringLiteral("hidden = 1"), QStringLiteral("constant = 1"),
                             QStringLiteral("element = c"), QStringLiteral("constant = 1")}));
    EXPECT_TRUE(row.error.isEmpty()) << row.error.toStdString();
    EXPECT_EQ(row.model.spec().geometry,
              (std::vector<FixtureModelSpec::GeometryPoint>{{0, 0}, {65536, 0}}));
}

TEST(FixtureLibraryParserTest, PatchMaps)
{
    expectErrors({
        {withLines(header(), {QStringLiteral("patchmap = 1")}), "Line 7: Badly formed patchmap"},
        {withLines(header(), {QStringLiteral("patchmap = 1, two")}),
         "Line 7: Badly formed patchmap"},
        {{QStringLiteral("fixture = A"), QStringLiteral("patchmap = 1,2")},
         "Line 2: patchmap keyword found before patchgroup keyword"},
    });
    QStringList three = header();
    three << QStringLiteral("element = a") << QStringLiteral("constant = 1")
          << QStringLiteral("elementcount = 3") << QStringLiteral("patchmap = 3,1,2");
    const FixtureParseResult read = parseLines(three);
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.model.patchMap(), (std::vector<PatchMapEntry>{{0, 2}, {0, 0}, {0, 1}}));
}

TEST(FixtureLibraryParserTest, HueChannelsAndTables)
{
    QStringList names = header();
    names << QStringLiteral("hueparams = Red+, Green") << QStringLiteral("huewhite = 200, 7");
    names << hueRows(2048, 2);
    const FixtureParseResult read = parseLines(names);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const FixtureModelElement& element = read.model.elements()[0];
    const Parameter& red = element.parameters.at(hueTable0);
    EXPECT_EQ(red.type, Parameter::Ltp16Bit);
    EXPECT_EQ(red.patchOffset, 0);
    EXPECT_EQ(red.highlightValue, 0xFFFF);
    EXPECT_EQ(red.ranges,
              (std::vector<ParamRange>{ParamRange(0, 0xFFFF, QStringLiteral("Red"), 2)}));
    EXPECT_EQ(element.parameters.at(hueTable0 + 1).patchOffset, 2);
    EXPECT_EQ(element.patchPoints, (std::vector<PatchPointData>{PatchPointData(0, 3)}));
    ASSERT_EQ(read.model.hueTables().size(), 2u);
    EXPECT_EQ(read.model.hueTables()[0].name, QStringLiteral("Red"));
    EXPECT_EQ(read.model.hueTables()[0].whiteLevel, 200);
    EXPECT_EQ(read.model.hueTables()[1].whiteLevel, 7);
    EXPECT_EQ(read.model.hueTables()[1].steps[2047], 1);
    // A hue element without intensity gets a 16-bit virtual one (a hue channel is 16-bit) that
    // scales the hue channels.
    EXPECT_EQ(element.parameters.at(FunctionIntensity).type, Parameter::Htp16Bit);
    EXPECT_TRUE(red.colourScaled);
    EXPECT_EQ(element.parameters.at(FunctionCyan).type, Parameter::Ltp16Bit);

    QStringList counted = header();
    counted << QStringLiteral("hueparams = 3");
    const FixtureParseResult three = parseLines(counted << hueRows(2048, 3));
    ASSERT_TRUE(three.error.isEmpty()) << three.error.toStdString();
    EXPECT_EQ(three.model.elements()[0].parameters.at(hueTable0 + 2).patchOffset, 2);
    EXPECT_TRUE(three.model.hueTables()[2].name.isEmpty());
    EXPECT_EQ(three.model.hueTables()[2].whiteLevel, 255);

    expectErrors({
        {withLines(header(), {QStringLiteral("hueparams = 0")}),
         "Line 7: invalid number of hueparams"},
        {withLines(header(), {QStringLiteral("hueparams = , ,")}),
         "Line 7: invalid hueparams argument"},
        {withLines(header(), {QStringLiteral("hueparams = ,,,")}),
         "Line 7: invalid hueparams argument"},
        {withLines(header(), {QStringLiteral("hueparams = 6"), QStringLiteral("hueparams = 5")}),
         "Line 8: too many hueparams found"},
        {withLines(header(), {QStringLiteral("hueparams = a,b,c,d,e,f,g,h,i,j,k")}),
         "Line 7: too many hueparams found"},
        // The count meets the limit before any channel is made.
        {withLines(header(), {QStringLiteral("hueparams = 4000000000")}),
         "Line 7: too many hueparams found"},
        {withLines(header(), {QStringLiteral("hueparams = 99999999999999999999999")}),
         "Line 7: too many hueparams found"},
        // A count that wraps to a small sum with the tables already held is still too many.
        {withLines(header(), {QStringLiteral("hueparams = 1"),
                              QStringLiteral("hueparams = 18446744073709551615")}),
         "Line 8: too many hueparams found"},
        {withLines(header(), {QStringLiteral("hueparams = 3"),
                              QStringLiteral("hueparams = 18446744073709551613")}),
         "Line 8: too many hueparams found"},
        {withLines(header(), {QStringLiteral("huetable = 1,2")}),
         "Line 7: huetable keyword without hueparams keyword"},
        {withLines(header(), {QStringLiteral("huewhite = 1,2")}),
         "Line 7: huetable keyword without hueparams keyword"},
        {withLines(header(), {QStringLiteral("hueparams = 2"), QStringLiteral("huewhite = 1,2,3")}),
         "Line 8: Badly formed huewhite"},
        {withLines(header(), {QStringLiteral("hueparams = 2"), QStringLiteral("huewhite = one")}),
         "Line 8: Badly formed huewhite"},
        {withLines(header(), {QStringLiteral("hueparams = 2"), QStringLiteral("huetable = 1;2")}),
         "Line 8: Badly formed huetable"},
        {withLines(header(), {QStringLiteral("hueparams = 2"), QStringLiteral("huetable = 1,2,3")}),
         "Line 8: Incorrect hue channel count"},
        {withLines(header(), QStringList{QStringLiteral("hueparams = 2")} << hueRows(2047, 2)),
         "Hue table is incorrect size"},
        {withLines(header(), QStringList{QStringLiteral("hueparams = 2")} << hueRows(2049, 2)),
         "Hue table is too large"},
        // A text cut while rows follow does not load with a part of its table.
        {withLines(header(), QStringList{QStringLiteral("hueparams = 2")} << hueRows(100, 2, true)),
         "Hue table is incorrect size"},
        {withLines(header(), {QStringLiteral("hueparams = Red"), QStringLiteral("parameter = Cyan"),
                              QStringLiteral("range = 0, 255, %")}),
         "Line 9: Specifying Cyan, Magenta or Yellow requires all 3 functions in the same "
         "element"},
        {withLines(header(), QStringList{QStringLiteral("hueparams = Red")}
                                 << parameterLines(QStringLiteral("Cyan"))
                                 << parameterLines(QStringLiteral("Magenta"))
                                 << parameterLines(QStringLiteral("Yellow"))),
         "Line 16: Hue table fixtures cannot define Cyan, Magenta or Yellow"},
    });
    // A text that ends after exactly 2048 rows, the last one continued, is complete.
    const FixtureParseResult ended = parseLines(withLines(
        header(), QStringList{QStringLiteral("hueparams = 1")} << hueRows(2048, 1, true)));
    EXPECT_TRUE(ended.error.isEmpty()) << ended.error.toStdString();

    // A function list without the hue table functions cannot file hue channels.
    FunctionList plain;
    plain.addFunction(Function(QStringLiteral("Intensity"), Function::CategoryIntensity));
    const FixtureParseResult missing =
        parseLines(withLines(header(), {QStringLiteral("hueparams = 1")}),
                   FixtureLibraryParser::ParseFixtureModelParams(plain));
    EXPECT_EQ(missing.error,
              QStringLiteral("Line 7: Hue Table 0 is not a recognised function name"));
}

TEST(FixtureLibraryParserTest, Aliases)
{
    FixtureModel base;
    base.spec().key = FixtureModelKey(0, 12, 67);
    base.spec().name = QStringLiteral("Old Wash");
    base.spec().modelClass = ModelClassWash;
    base.spec().elementWidth = 600;
    base.spec().elementHeight = 400;
    base.spec().geometry = {{0, 0}, {0x10000, 0}};
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 1)};
    base.setElements({element, element});
    std::vector<FixtureModelKey> asked;
    FixtureLibraryParser::ParseFixtureModelParams params = testParams();
    params.findModel = [&](const FixtureModelKey& key) -> const FixtureModel* {
        asked.push_back(key);
        return key == base.spec().key ? &base : nullptr;
    };

    const FixtureParseResult legacy =
        parseLines({QStringLiteral("fixture = My Wash"), QStringLiteral("aliasid = fmk:0/12/9"),
                    QStringLiteral("uuid = {11111111-2222-4333-8444-555555555555}")},
                   params);
    EXPECT_TRUE(legacy.error.isEmpty()) << legacy.error.toStdString();
    EXPECT_EQ(asked, (std::vector<FixtureModelKey>{FixtureModelKey(0, 12, 9), base.spec().key}));
    const FixtureModelSpec& spec = legacy.model.spec();
    EXPECT_EQ(spec.key.value(), FixtureModelKey(100, 1023, 127).value());
    EXPECT_EQ(spec.name, QStringLiteral("My Wash"));
    EXPECT_EQ(spec.modelClass, ModelClassWash);
    // Size and geometry the alias does not give come from its base.
    EXPECT_EQ(spec.elementWidth, 600);
    EXPECT_EQ(spec.elementHeight, 400);
    EXPECT_EQ(spec.geometry, base.spec().geometry);
    EXPECT_EQ(legacy.model.elements().size(), 2u);

    // Lines after "aliasid" go on changing the copy; with an element more the base's layout no
    // longer fits and the alias takes the default row.
    const FixtureParseResult grown =
        parseLines({QStringLiteral("fixture = My Wash"), QStringLiteral("aliasid = fmk:0/12/67"),
                    QStringLiteral("uuid = {11111111-2222-4333-8444-555555555555}"),
                    QStringLiteral("patchgroup = g"), QStringLiteral("constant = 1")},
                   params);
    EXPECT_TRUE(grown.error.isEmpty()) << grown.error.toStdString();
    EXPECT_EQ(grown.model.elements().size(), 3u);
    EXPECT_EQ(grown.model.spec().geometry.size(), 3u);
    EXPECT_EQ(grown.model.spec().geometry[2], FixtureModelSpec::GeometryPoint(0x20000, 0));

    // Its own size and shape stay.
    const FixtureParseResult own = parseFile(QStringLiteral("alias_of_par.txt"), [&] {
        FixtureLibraryParser::ParseFixtureModelParams p = testParams();
        p.findModel = [](const FixtureModelKey& key) -> const FixtureModel* {
            static const FixtureModel par =
                parseFile(QStringLiteral("led_par_rgba.txt"), testParams()).model;
            return key == par.spec().key ? &par : nullptr;
        };
        return p;
    }());
    EXPECT_TRUE(own.error.isEmpty()) << own.error.toStdString();
    EXPECT_EQ(own.model.spec().name, QStringLiteral("Stage Par"));
    EXPECT_EQ(own.model.spec().elementWidth, 300);
    EXPECT_EQ(own.model.spec().uuid,
              QUuid(QStringLiteral("{0b1c2d3e-4f50-4617-8293-a4b5c6d7e8f9}")));
    EXPECT_EQ(own.model.elements()[0].name, QStringLiteral("Head"));

    expectErrors({
        {{QStringLiteral("fixture = A"), QStringLiteral("aliasid = None")},
         "Line 2: Invalid Alias ID"},
        {{QStringLiteral("fixture = A"), QStringLiteral("aliasid = fmk:0/12/10")},
         "Line 2: Alias is based on a fixture that is not present"},
    });
    const FixtureParseResult noUuid = parseLines(
        {QStringLiteral("fixture = A"), QStringLiteral("aliasid = fmk:0/12/67")}, params);
    EXPECT_EQ(noUuid.error, QStringLiteral("Invalid model key"));
}

TEST(FixtureLibraryParserTest, ElementCounts)
{
    QStringList lines = header();
    lines << QStringLiteral("element = Cell") << QStringLiteral("constant = 1")
          << QStringLiteral("elementcount = 1") << QStringLiteral("element = Cell")
          << QStringLiteral("constant = 1") << QStringLiteral("elementcount = 65535");
    EXPECT_EQ(parseLines(lines).error, QStringLiteral("Line 12: Invalid element count"));
    lines.replace(11, QStringLiteral("elementcount = 4294967295"));
    EXPECT_EQ(parseLines(lines).error, QStringLiteral("Line 12: Invalid element count"));
    lines.replace(11, QStringLiteral("elementcount = 65534"));
    const FixtureParseResult full = parseLines(lines);
    EXPECT_TRUE(full.error.isEmpty()) << full.error.toStdString();
    ASSERT_EQ(full.model.elements().size(), 65535u);
    EXPECT_EQ(full.model.elements().back().name, QStringLiteral("Cell 65534"));
    EXPECT_EQ(full.model.elements().back().index, 65534);

    // A count of 0 adds nothing; 1 keeps the name.
    QStringList none = header();
    none << QStringLiteral("element = Gone") << QStringLiteral("constant = 1")
         << QStringLiteral("elementcount = 0") << QStringLiteral("patchgroup = g")
         << QStringLiteral("element = Kept") << QStringLiteral("constant = 1")
         << QStringLiteral("elementcount = 1");
    const FixtureParseResult kept = parseLines(none);
    ASSERT_EQ(kept.model.elements().size(), 1u);
    EXPECT_EQ(kept.model.elements()[0].name, QStringLiteral("Kept"));

    // A name holding place markers of its own is copied as written.
    QStringList marked = header();
    marked << QStringLiteral("element = Zone %1 50%2") << QStringLiteral("constant = 1")
           << QStringLiteral("elementcount = 2");
    const FixtureParseResult zones = parseLines(marked);
    ASSERT_TRUE(zones.error.isEmpty()) << zones.error.toStdString();
    ASSERT_EQ(zones.model.elements().size(), 2u);
    EXPECT_EQ(zones.model.elements()[0].name, QStringLiteral("Zone %1 50%2 1"));
    EXPECT_EQ(zones.model.elements()[1].name, QStringLiteral("Zone %1 50%2 2"));
}

TEST(FixtureLibraryParserTest, HostileGrids)
{
    // Cell counts are taken in 64 bits; a grid larger than the model builds no positions.
    for (const char* grid : {"4294967296x4294967296", "65536x65536", "3x1000000000000",
                             "99999999999999999999999x2", "0x5"}) {
        QStringList lines = header();
        lines << QStringLiteral("geometry = ") + QLatin1String(grid)
              << QStringLiteral("constant = 1");
        const FixtureParseResult result = parseLines(lines);
        EXPECT_EQ(result.error, QStringLiteral("Geometry does not match visible element count"))
            << grid;
        EXPECT_TRUE(result.model.spec().geometry.empty()) << grid;
    }
}

TEST(FixtureLibraryParserTest, ReaderStopsAtTheFailingLine)
{
    // Nothing after the failing line is read, and the model is returned as built.
    QStringList lines = header();
    lines << QStringLiteral("element = First") << QStringLiteral("constant = 1")
          << QStringLiteral("element = Second") << QStringLiteral("bogus = 1")
          << QStringLiteral("fixture = again");
    const FixtureParseResult result = parseLines(lines);
    EXPECT_EQ(result.error, QStringLiteral("Unrecognised keyword at line 10"));
    ASSERT_EQ(result.model.elements().size(), 1u);
    EXPECT_EQ(result.model.elements()[0].name, QStringLiteral("First"));

    // Texts are UTF-8; lines may end in CR LF, and the text may start with a byte order mark.
    const FixtureParseResult named =
        parseBytes("fixture = L\xc3\xbcster \xe2\x80\x93 Hall\nmanuid = 1", testParams());
    EXPECT_EQ(named.model.spec().name, QString::fromUtf8("L\xc3\xbcster \xe2\x80\x93 Hall"));
    QByteArray crlf =
        "\xEF\xBB\xBF" + header().join(QLatin1String("\r\n")).toUtf8() + "\r\nconstant = 1\r\n";
    EXPECT_TRUE(parseBytes(crlf, testParams()).error.isEmpty());
}
