#include "definition_test_support.h"

#include "model_stream_support.h"

#include "model/element_shape.h"
#include "model/model_class.h"
#include "model/well_known_function.h"

using namespace DefinitionTest;
using ModelTest::channel;

namespace {

using Flag = FixtureModelElement::Flag;

// The element of a one-element definition made of the given parameters.
FixtureParseResult readDefinitionElement(const QStringList& parameters,
                                         const QString& modelClass = QStringLiteral("led"))
{
    return parseLines(header(modelClass) << parameters);
}

QStringList parameterList(std::initializer_list<std::pair<const char*, const char*>> list)
{
    QStringList lines;
    for (const auto& entry : list)
        lines << parameterLines(QLatin1String(entry.first), QLatin1String(entry.second));
    return lines;
}

// A copy, so that it outlives the result it is taken from.
FixtureModelElement onlyElement(const FixtureParseResult& result)
{
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.model.elements().size(), 1u);
    return result.model.elements().empty() ? FixtureModelElement() : result.model.elements()[0];
}

// A model that passes every check, built in code.
FixtureModel passingModel()
{
    FixtureModel model;
    FixtureModelSpec& spec = model.spec();
    spec.name = QStringLiteral("Model");
    spec.modelClass = ModelClassLed;
    spec.key = FixtureModelKey(5, 1, 2);
    spec.setElementSize(100, 100);
    spec.geometry = {{0, 0}, {0x10000, 0}};
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(3, 1)};
    model.setElements({element, element});
    return model;
}

QString modelError(FixtureModel model)
{
    QString message = QStringLiteral("unchanged");
    model.validate(&message);
    return message;
}

} // namespace

TEST(FixtureDefinitionChecksTest, ColourMessages)
{
    struct Case
    {
        QStringList parameters;
        const char* error;
    };
    const Case cases[] = {
        {parameterList({{"Cyan", "ltp8bit"}, {"Magenta", "ltp8bit"}}),
         "Line 12: Specifying Cyan, Magenta or Yellow requires all 3 functions in the same "
         "element"},
        {parameterList({{"Intensity", "htp8bit"}, {"Amber", "ltp8bit"}}),
         "Line 12: Specifying Amber requires Cyan, Magenta and Yellow functions in the same "
         "element"},
        {parameterList({{"Warm White", "ltp8bit"}}),
         "Line 9: Specifying Warm/Cold White without White function requires Warm White and "
         "Cool White functions"},
        {parameterList({{"Warm White", "ltp8bit"}, {"Colour Temperature", "ltp8bit"}}),
         "Line 12: Cannot specify warm/cold white with Colour Temperature function"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readDefinitionElement(c.parameters).error, QString::fromUtf8(c.error)) << c.error;
    // The line is the one being read when the element closes.
    QStringList closedByElement = parameterList({{"Cyan", "ltp8bit"}});
    closedByElement << QStringLiteral("element = next") << QStringLiteral("constant = 1");
    EXPECT_EQ(readDefinitionElement(closedByElement).error,
              QStringLiteral("Line 10: Specifying Cyan, Magenta or Yellow requires all 3 "
                             "functions in the same element"));
}

TEST(FixtureDefinitionChecksTest, ColourMixingAndAmber)
{
    const FixtureParseResult result = readDefinitionElement(parameterList({{"Cyan", "ltp16bit"},
                                                                           {"Magenta", "ltp8bit"},
                                                                           {"Yellow", "ltp8bit"},
                                                                           {"Amber", "ltp8bit"}}));
    const FixtureModelElement& e = onlyElement(result);
    EXPECT_EQ(e.flags, Flag::ColourMixing | Flag::HasAmber);
    // No Intensity: a virtual one, 16-bit because a colour channel is, scaling the colours.
    const Parameter& intensity = e.parameters.at(FunctionIntensity);
    EXPECT_TRUE(intensity.isVirtual);
    EXPECT_EQ(intensity.type, Parameter::Htp16Bit);
    EXPECT_TRUE(e.parameters.at(FunctionCyan).colourScaled);
    EXPECT_TRUE(e.parameters.at(FunctionYellow).colourScaled);
    EXPECT_FALSE(e.parameters.at(FunctionAmber).colourScaled);
}

TEST(FixtureDefinitionChecksTest, WhiteOnlyBecomesIntensity)
{
    QStringList lines = parameterList({{"White", "htp16bit"}});
    lines << QStringLiteral("default = 9") << QStringLiteral("highlight = 40000");
    const FixtureModelElement& e = onlyElement(readDefinitionElement(lines));
    EXPECT_FALSE(e.hasParameter(FunctionWhite));
    const Parameter& intensity = e.parameters.at(FunctionIntensity);
    EXPECT_FALSE(intensity.isVirtual);
    EXPECT_EQ(intensity.type, Parameter::Htp16Bit);
    EXPECT_EQ(intensity.defaultValue, 9);
    EXPECT_EQ(intensity.highlightValue, 40000);
    EXPECT_FALSE(e.hasFlag(Flag::HasWhite));
    // The moved 16-bit intensity takes 16-bit colour mixing.
    EXPECT_EQ(e.parameters.at(FunctionMagenta).type, Parameter::Ltp16Bit);
}

TEST(FixtureDefinitionChecksTest, IntensityOnlyGetsVirtualColours)
{
    for (const char* type : {"htp8bit", "htp16bit", "ltp16bit"}) {
        const FixtureModelElement& e =
            onlyElement(readDefinitionElement(parameterList({{"Intensity", type}})));
        const bool wide = QLatin1String(type) == QLatin1String("htp16bit");
        for (std::uint32_t colour : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
            const Parameter& p = e.parameters.at(colour);
            EXPECT_TRUE(p.isVirtual) << type;
            EXPECT_EQ(p.patchOffset, 0xFFFF) << type;
            EXPECT_EQ(p.type, wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit) << type;
            EXPECT_EQ(p.ranges, (std::vector<ParamRange>{ParamRange(0, p.fullScale(), QString(),
                                                                    ParamRange::Proportional)}))
                << type;
        }
        EXPECT_EQ(e.flags, Flag::AddedVirtualParameter) << type;
    }
}

TEST(FixtureDefinitionChecksTest, WarmAndCoolWhite)
{
    // Without colour mixing: intensity, colour temperature and colour mixing are added.
    const FixtureModelElement& plain = onlyElement(readDefinitionElement(
        parameterList({{"Warm White", "ltp8bit"}, {"Cool White", "ltp16bit"}})));
    EXPECT_EQ(plain.flags,
              Flag::TunableWhite | Flag::AddedVirtualParameter | Flag::NonColourFunctions);
    EXPECT_EQ(plain.parameters.at(FunctionIntensity).type, Parameter::Htp16Bit);
    const Parameter& temperature = plain.parameters.at(FunctionColourTemperature);
    EXPECT_TRUE(temperature.isVirtual);
    EXPECT_EQ(temperature.type, Parameter::Ltp16Bit);
    EXPECT_EQ(temperature.defaultValue, 0x8000);
    EXPECT_EQ(plain.parameters.at(FunctionWarmWhite).highlightValue, 0xFFFF);
    EXPECT_EQ(plain.parameters.at(FunctionCyan).type, Parameter::Ltp16Bit);

    const FixtureModelElement& narrow = onlyElement(readDefinitionElement(parameterList(
        {{"Intensity", "htp8bit"}, {"Warm White", "ltp8bit"}, {"Cool White", "ltp8bit"}})));
    EXPECT_FALSE(narrow.parameters.at(FunctionIntensity).isVirtual);
    EXPECT_EQ(narrow.parameters.at(FunctionColourTemperature).defaultValue, 0x80);
    EXPECT_EQ(narrow.parameters.at(FunctionCoolWhite).highlightValue, 0xFF);

    // With colour mixing: Cool White becomes White and no channel-less colour is added.
    const FixtureModelElement& mixed =
        onlyElement(readDefinitionElement(parameterList({{"Cyan", "ltp8bit"},
                                                         {"Magenta", "ltp8bit"},
                                                         {"Yellow", "ltp8bit"},
                                                         {"Warm White", "ltp8bit"},
                                                         {"Cool White", "ltp8bit"}})));
    EXPECT_FALSE(mixed.hasParameter(FunctionCoolWhite));
    EXPECT_EQ(mixed.parameters.at(FunctionWhite).patchOffset, 4);
    EXPECT_FALSE(mixed.hasFlag(Flag::AddedVirtualParameter));
    EXPECT_TRUE(mixed.hasFlag(Flag::TunableWhite));
    EXPECT_TRUE(mixed.hasFlag(Flag::HasWhite));
    EXPECT_TRUE(mixed.hasFlag(Flag::ColourMixing));
    EXPECT_TRUE(mixed.parameters.at(FunctionIntensity).isVirtual);
    EXPECT_TRUE(mixed.parameters.at(FunctionCyan).colourScaled);
}

TEST(FixtureDefinitionChecksTest, HueSaturationBrightness)
{
    QStringList lines = parameterList({{"Hue", "ltp16bit"}, {"Saturation", "ltp8bit"}});
    lines << parameterLines(QStringLiteral("Brightness"), QStringLiteral("ltp8bit"))
          << QStringLiteral("highlight = 3");
    const FixtureModelElement& e = onlyElement(readDefinitionElement(lines));
    EXPECT_EQ(e.flags, Flag::HueSaturationBrightness | Flag::InvertIntensity | Flag::ColourMixing);
    EXPECT_EQ(e.parameters.at(FunctionBrightness).highlightValue, 0xFF);
    EXPECT_EQ(e.parameters.at(FunctionIntensity).type, Parameter::Htp16Bit);
    for (std::uint32_t colour : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
        EXPECT_TRUE(e.parameters.at(colour).isVirtual);
        EXPECT_TRUE(e.parameters.at(colour).colourScaled);
        EXPECT_EQ(e.parameters.at(colour).type, Parameter::Ltp16Bit);
    }
}

TEST(FixtureDefinitionChecksTest, HiddenElementsGetNoColourModel)
{
    QStringList lines = {QStringLiteral("element = Cell"), QStringLiteral("hidden = yes")};
    lines << parameterList({{"Intensity", "htp8bit"}});
    const FixtureModelElement& e = onlyElement(readDefinitionElement(lines));
    EXPECT_EQ(e.parameters.size(), 1u);
    EXPECT_EQ(e.flags, Flag::Hidden);
}

TEST(FixtureDefinitionChecksTest, NonColourFunctionsFlag)
{
    EXPECT_TRUE(onlyElement(readDefinitionElement(
                                parameterList({{"Intensity", "htp8bit"}, {"Zoom", "ltp8bit"}})))
                    .hasFlag(Flag::NonColourFunctions));
    EXPECT_FALSE(onlyElement(readDefinitionElement(
                                 parameterList({{"Intensity", "htp8bit"}, {"UV", "ltp8bit"}})))
                     .hasFlag(Flag::NonColourFunctions));
}

TEST(FixtureDefinitionChecksTest, FootprintOfSixteenBitConstantAndDuplicate)
{
    FixtureModelElement e;
    e.parameters[FunctionPan] = channel(Parameter::Ltp16Bit, 0);
    e.parameters[FunctionIntensity] = channel(Parameter::Htp8Bit, 0xFFFF);
    e.parameters[FunctionIntensity].isVirtual = true;
    e.constants.push_back(ConstChanInfo{2, 7});
    e.duplicates.push_back(DuplicateChanInfo{3, 0});
    e.patchPoints = {PatchPointData(0, 1), PatchPointData(1, 3)};
    QString message = QStringLiteral("unchanged");
    EXPECT_TRUE(e.validate(&message));
    EXPECT_EQ(message, QStringLiteral("unchanged"));
    e.patchPoints = {PatchPointData(0, 3)};
    EXPECT_FALSE(e.validate(&message));
    EXPECT_EQ(message,
              QStringLiteral("Number of channels in element doesn't match total footprint"));
    e.flags |= Flag::Unchecked;
    EXPECT_TRUE(e.validate(&message));

    struct Case
    {
        std::function<void(FixtureModelElement&)> change;
        const char* message;
    };
    const Case cases[] = {
        {[](FixtureModelElement& x) {
             x.parameters.clear();
             x.constants.clear();
         },
         "No parameters specified"},
        {[](FixtureModelElement& x) { x.patchPoints.clear(); }, "No patch points specified"},
        {[](FixtureModelElement& x) { x.patchPoints = {PatchPointData(256, 4)}; },
         "Invalid patch point specified"},
        {[](FixtureModelElement& x) { x.patchPoints = {PatchPointData(0xFFFF, 4)}; },
         "Invalid patch point specified"},
        {[](FixtureModelElement& x) {
             x.patchPoints = {PatchPointData(0, 4), PatchPointData(1, 0)};
         },
         "Empty patch point specified"},
    };
    for (const Case& c : cases) {
        FixtureModelElement changed = e;
        c.change(changed);
        EXPECT_FALSE(changed.validate(&message)) << c.message;
        EXPECT_EQ(message, QLatin1String(c.message));
    }
}

TEST(FixtureDefinitionChecksTest, DaliChannels)
{
    FixtureModelElement e;
    e.patchPoints = {PatchPointData(0, 3), PatchPointData(1, 2)};
    e.parameters[FunctionIntensity] = channel(Parameter::Htp8Bit, 0);
    e.parameters[FunctionWarmWhite] = channel(Parameter::Ltp8Bit, 2);
    e.parameters[FunctionCoolWhite] = channel(Parameter::Ltp8Bit, 4);
    e.parameters[FunctionCyan] = channel(Parameter::Ltp8Bit, 9);
    e.parameters[FunctionMagenta] = channel(Parameter::Ltp8Bit, 0xFFFF);
    e.parameters[FunctionMagenta].isVirtual = true;
    e.applyDaliChannels();
    EXPECT_EQ(e.flags, Flag::Unchecked);
    EXPECT_EQ(e.patchPoints,
              (std::vector<PatchPointData>{PatchPointData(0, 1), PatchPointData(1, 1)}));
    EXPECT_EQ(e.parameters.at(FunctionIntensity).patchOffset, 0);
    EXPECT_EQ(e.parameters.at(FunctionWarmWhite).patchOffset, 0);
    EXPECT_EQ(e.parameters.at(FunctionCoolWhite).patchOffset, 1);
    EXPECT_EQ(e.parameters.at(FunctionCyan).patchOffset, 0); // beyond every point
    EXPECT_EQ(e.parameters.at(FunctionMagenta).patchOffset, 0xFFFF);

    const FixtureParseResult read =
        parseFile(QStringLiteral("dali_tunable_white.txt"), testParams());
    const FixtureModelElement& lamp = onlyElement(read);
    EXPECT_EQ(lamp.patchPoints,
              (std::vector<PatchPointData>{PatchPointData(0, 1), PatchPointData(1, 1)}));
    EXPECT_EQ(lamp.parameters.at(FunctionWarmWhite).patchOffset, 0);
    EXPECT_EQ(lamp.parameters.at(FunctionCoolWhite).patchOffset, 0);
    EXPECT_EQ(lamp.parameters.at(FunctionIntensity).patchOffset, 1);
    EXPECT_EQ(lamp.flags, Flag::Unchecked | Flag::TunableWhite | Flag::AddedVirtualParameter |
                              Flag::NonColourFunctions);
    EXPECT_EQ(read.model.daliColourKind(), 2);
}

TEST(FixtureDefinitionChecksTest, ModelChecksInOrder)
{
    EXPECT_EQ(modelError(passingModel()), QStringLiteral("unchanged"));
    struct Case
    {
        std::function<void(FixtureModel&)> change;
        const char* message;
    };
    const Case cases[] = {
        {[](FixtureModel& m) {
             m.spec().name.clear();
             m.spec().modelClass = 12;
         },
         "No name specified"},
        {[](FixtureModel& m) { m.spec().modelClass = 12; }, "Invalid model class"},
        {[](FixtureModel& m) {
             m.spec().modelClass = ModelClassUnknown;
             m.spec().key.clear();
         },
         "Model class is not set"},
        {[](FixtureModel& m) { m.spec().key.clear(); }, "Invalid manufacturer id"},
        {[](FixtureModel& m) { m.spec().key = FixtureModelKey(5, 1023, 2); }, "ModelId not set"},
        {[](FixtureModel& m) { m.spec().key = FixtureModelKey(5, 1, 127); }, "ModelId not set"},
        {[](FixtureModel& m) { m.spec().key = FixtureModelKey::aliasKey(); }, "Invalid model key"},
        {[](FixtureModel& m) { m.setElements({}); }, "No elements specified"},
        {[](FixtureModel& m) { m.spec().geometry.pop_back(); },
         "Geometry does not match visible element count"},
        {[](FixtureModel& m) { m.setPatchMap({PatchMapEntry(0, 0)}); },
         "Patch Lookup size doesn't match element count"},
        {[](FixtureModel& m) {
             m.setPatchMap({PatchMapEntry(0, 0), PatchMapEntry(0, 2)});
         },
         "Patchmap contains duplicate or invalid entries"},
        {[](FixtureModel& m) {
             m.setPatchMap({PatchMapEntry(0, 1), PatchMapEntry(1, 1)});
         },
         "Patchmap contains duplicate or invalid entries"},
        {[](FixtureModel& m) {
             m.setPatchMap({PatchMapEntry(0, 0), PatchMapEntry()});
         },
         "Patchmap contains duplicate or invalid entries"},
        {[](FixtureModel& m) { m.spec().elementWidth = 0xFFFF; },
         "Element dimensions not initialised"},
        {[](FixtureModel& m) {
             m.spec().modelClass = ModelClassFountain;
             m.spec().elementShape = ElementShapeCircular;
         },
         "Fountain fixtures must have a square shape"},
        {[](FixtureModel& m) {
             m.spec().modelClass = ModelClassWash;
             m.spec().elementShape = ElementShapeSquare;
         },
         "Only LED and fountain fixtures can have a shape that isn't round"},
    };
    for (const Case& c : cases) {
        FixtureModel model = passingModel();
        c.change(model);
        EXPECT_EQ(modelError(model), QLatin1String(c.message));
    }

    // Shapes that pass; a custom key with wildcards passes with a UUID.
    for (const auto& pair : {std::make_pair(ModelClassLed, ElementShapeSquare),
                             std::make_pair(ModelClassOrlume, ElementShapeSquare),
                             std::make_pair(ModelClassFountain, ElementShapeSquare),
                             std::make_pair(ModelClassSpot, ElementShapeCircular)}) {
        FixtureModel model = passingModel();
        model.spec().modelClass = pair.first;
        model.spec().elementShape = pair.second;
        EXPECT_EQ(modelError(model), QStringLiteral("unchanged")) << int(pair.first);
    }
    FixtureModel custom = passingModel();
    custom.spec().key = FixtureModelKey::aliasKey();
    custom.spec().uuid = QUuid::createUuid();
    EXPECT_EQ(modelError(custom), QStringLiteral("unchanged"));
    // A hidden element needs no position.
    FixtureModel hidden = passingModel();
    hidden.mutableElements()[1].flags = Flag::Hidden;
    hidden.spec().geometry.pop_back();
    EXPECT_EQ(modelError(hidden), QStringLiteral("unchanged"));
}

TEST(FixtureDefinitionChecksTest, PassingPatchMapSetsElementGroups)
{
    FixtureModel model = passingModel();
    model.setPatchMap({PatchMapEntry(7, 1), PatchMapEntry(9, 0)});
    QString message;
    ASSERT_TRUE(model.validate(&message));
    EXPECT_EQ(model.elements()[0].patchPoints[0].group, 7);
    EXPECT_EQ(model.elements()[1].patchPoints[0].group, 9);
    EXPECT_EQ(model.patchGroupFootprint(), (FixtureModel::GroupFootprint{{7, 1}, {9, 1}}));
}

TEST(FixtureDefinitionChecksTest, ModelChecksOfReadTexts)
{
    struct Case
    {
        QStringList lines;
        const char* error;
    };
    const QStringList element = parameterLines(QStringLiteral("Intensity"));
    const Case cases[] = {
        {QStringList{QStringLiteral("fixture ="), QStringLiteral("patchgroup = g")} << element,
         "No name specified"},
        {QStringList{QStringLiteral("fixture = A"), QStringLiteral("manuid = 1"),
                     QStringLiteral("modelid = 1"), QStringLiteral("patchgroup = g")}
             << element,
         "Model class is not set"},
        {QStringList{QStringLiteral("fixture = A"), QStringLiteral("class = led"),
                     QStringLiteral("patchgroup = g")}
             << element,
         "Invalid manufacturer id"},
        {QStringList{QStringLiteral("fixture = A"), QStringLiteral("class = led"),
                     QStringLiteral("manuid = 4"), QStringLiteral("patchgroup = g")}
             << element,
         "ModelId not set"},
        {QStringList{QStringLiteral("fixture = A"), QStringLiteral("class = led"),
                     QStringLiteral("manuid = 100"), QStringLiteral("patchgroup = g")}
             << element,
         "Invalid model key"},
        {QStringList{QStringLiteral("fixture = A"), QStringLiteral("class = led"),
                     QStringLiteral("manuid = 100"),
                     QStringLiteral("uuid = {6a1c5d0e-3b2f-4c8d-9e7a-1f2b3c4d5e6f}"),
                     QStringLiteral("patchgroup = g")}
             << element,
         ""},
        {header(), "No elements specified"},
        {header(QStringLiteral("fountain")) << element, ""},
        {header(QStringLiteral("fountain")) << QStringLiteral("shape = circular") << element,
         "Fountain fixtures must have a square shape"},
        {header(QStringLiteral("wash")) << QStringLiteral("shape = square") << element,
         "Only LED and fountain fixtures can have a shape that isn't round"},
        {header(QStringLiteral("led")) << QStringLiteral("shape = square") << element, ""},
        {header() << element << QStringLiteral("patchmap = 1,2"),
         "Patch Lookup size doesn't match element count"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseLines(c.lines).error, QString::fromUtf8(c.error))
            << c.lines.join(QLatin1String(" | ")).toStdString();

    // An LED model without dimensions reads at the largest size.
    const FixtureParseResult led = parseLines(header() << element);
    EXPECT_EQ(led.model.spec().elementWidth, 10240);
    EXPECT_EQ(led.model.spec().elementHeight, 10240);
    // Patch maps 1, 2, 2 and 1, 3 are refused.
    QStringList three = header();
    three << QStringLiteral("element = a") << QStringLiteral("constant = 1")
          << QStringLiteral("elementcount = 3");
    EXPECT_EQ(parseLines(QStringList(three) << QStringLiteral("patchmap = 1,2,2")).error,
              QStringLiteral("Patchmap contains duplicate or invalid entries"));
    three.replace(8, QStringLiteral("elementcount = 2"));
    EXPECT_EQ(parseLines(QStringList(three) << QStringLiteral("patchmap = 1,3")).error,
              QStringLiteral("Patchmap contains duplicate or invalid entries"));
}
