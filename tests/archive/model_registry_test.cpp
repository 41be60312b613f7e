// Guards the registry codes of the project model: every code, name, kind and root as stored
// streams carry them.
#include "archive/model_registry.h"
#include "archive/object_base.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace {

using Archive::ModelTypeKind;
using Archive::Registry;
using Archive::RegistryRoot;

// Code and registered name of every entry, by code.
const std::map<int, const char*> expectedNames{
    {100, "GuiFeatures"},
    {101, "ProjectProperties"},
    {102, "TimelineProperties"},
    {103, "UserInterfaceState"},
    {104, "TimecodeBuses"},
    {105, "AudioBuses"},
    {106, "EthernetSources"},
    {107, "Trigger"},
    {108, "TriggerCondition"},
    {109, "TriggerAction"},
    {110, "Timeline"},
    {111, "Controller"},
    {112, "RangeMode"},
    {113, "ParamRange"},
    {114, "Parameter"},
    {115, "ConstChanInfo"},
    {116, "PatchPointData"},
    {117, "TimecodeBuses"},
    {118, "GeoCoord"},
    {119, "DaylightSavingRule"},
    {120, "Fixture"},
    {121, "FixtureModelSpec"},
    {122, "FixtureInstance"},
    {123, "Function"},
    {124, "PatchMapEntry"},
    {125, "FixtureElement"},
    {126, "Group"},
    {127, "FixOrGroupKey"},
    {128, "PixelMatrix"},
    {129, "LegacyStreamedData"},
    {130, "FixtureModelElement"},
    {131, "Layout"},
    {132, "DaliGroup"},
    {133, "DaliScene"},
    {134, "DaliInterface"},
    {135, "InterfaceConfigurationHeader"},
    {136, "InterfaceConfiguration"},
    {137, "InterfaceControl"},
    {138, "InterfaceButton"},
    {139, "InterfaceSlider"},
    {140, "InterfaceColourPicker"},
    {141, "InterfaceKeypad"},
    {142, "InterfaceLabel"},
    {143, "InterfaceClock"},
    {144, "NavigationButtons"},
    {145, "InterfacePage"},
    {146, "InterfacePageSwitcher"},
    {147, "SkinTransition"},
    {148, "InterfaceSkin"},
    {149, "InterfaceSkinSet"},
    {150, "SkinPropertyKey"},
    {151, "SkinProperty"},
    {152, "IntSkinProperty"},
    {153, "DoubleSkinProperty"},
    {154, "BoolSkinProperty"},
    {155, "StringSkinProperty"},
    {156, "ColourSkinProperty"},
    {157, "ImageSkinProperty"},
    {158, "ImageData"},
    {159, "SharedImageData"},
    {160, "InterfaceTheme"},
    {161, "DateTimeMask"},
    {162, "RDKey"},
    {163, "MidiMessage"},
    {164, "SerialString"},
    {165, "PlanTransformData"},
    {166, "RemoteDevice"},
    {167, "FrameArray"},
    {168, "TriggerWildcard"},
    {169, "LayoutProperties"},
    {170, "TriggerDirectory"},
    {171, "Lkel"},
    {172, "LookSequence"},
    {173, "Look"},
    {174, "Cue"},
    {175, "TimelineOptions"},
    {176, "Cuelist"},
    {177, "WebInterfaceProperties"},
    {178, "PixmatFixtureInfo"},
    {179, "ObjectFolder"},
    {180, "MediaClip"},
    {181, "DaliProjectProperties"},
    {182, "CustomPreset"},
    {183, "CustomPreset"},
    {184, "CustomPreset"},
    {185, "ColourGradient"},
    {186, "RGBData"},
    {187, "TriggerScript"},
    {188, "DaliTestSchedule"},
    {189, "Universe"},
    {190, "Universe"},
    {191, "StaticScene"},
    {192, "TimelineTransformData"},
    {193, "TimelineEl"},
    {194, "ContourParameters"},
    {195, "TextProperties"},
    {196, "TimelineFragment"},
    {197, "DynamicText"},
    {198, "DynamicTextPart"},
    {199, "DaliFixtureProperties"},
    {200, "KinetPowerSupply"},
    {201, "DaliSceneDirectory"},
    {202, "FontData"},
    {203, "CustomProperties"},
    {204, "BitmapFont"},
    {205, "LegacyBitmapFontMetrics"},
    {206, "DaliTestSettings"},
    {207, "TextSlotValues"},
    {208, "CrossfadePath"},
    {209, "FxTable"},
    {210, "DimmerCurve"},
    {211, "ResourceKeys"},
    {212, "DirectConnectAddresses"},
    {213, "DaliMonitoring"},
    {214, "DaliMonitoring"},
    {215, "DaliMonitoring"},
    {216, "DaliMonitoring"},
    {230, "FixtureModel"},
    {250, "Composition"},
    {251, "LookFragment"},
    {252, "ZrmPatchRecord"},
    {253, "ContentTarget"},
    {254, "FreeUserNumbers"},
    {255, "PixtureContainer"},
    {256, "Pixture"},
    {257, "ContentTargetInstance"},
    {258, "LegacyStreamedData"},
    {259, "ColourDataState"},
    {260, "BrowserState"},
    {261, "LayoutManagerState"},
    {262, "InterfaceManagerState"},
    {263, "ReportWidgetState"},
    {264, "ExportWizardState"},
    {265, "PixelMatrixViewState"},
    {266, "DaliViewState"},
    {267, "TimelineViewState"},
    {268, "TriggerViewState"},
    {269, "BrowserModelPath"},
    {270, "HueTable"},
    {271, "NewInterfacePageData"},
    {272, "NavigationButtonData"},
    {273, "ParticleSystem"},
    {274, "CueMacro"},
    {275, "DaliEl"},
    {276, "IoModule"},
    {277, "IoMPropertyEditorTemplate"},
    {278, "IoMPropertyTemplate"},
    {279, "IoMTriggerConditionActionTemplate"},
    {280, "IoMConfiguration"},
    {281, "IoMInstance"},
    {282, "IoMContributor"},
    {283, "IoMPackage"},
    {284, "IoMTypeTracker"},
    {285, "SourceCodeEditorData"},
    {295, "InterfaceFont"},
    {296, "NewInterfaceData"},
    {297, "RdmKey"},
    {298, "Look"},
    {299, "DuplicateChanInfo"},
    {330, "IoMManagerState"},
    {331, "IoMTypeKey"},
    {332, "WaypointSection"},
    {333, "WaypointSection"},
    {334, "PatchViewState"},
    {335, "BitmapFont"},
    {336, "ProjectReplication"},
    {350, "Vob"},
    {351, "Vob"},
    {352, "Vob"},
    {353, "Vob"},
    {354, "Scheduling"},
    {355, "Vob"},
    {356, "Vob"},
    {357, "Vob"},
    {358, "Vob"},
    {359, "Vob"},
    {360, "Vob"},
    {361, "Vob"},
    {362, "Vob"},
    {363, "Vob"},
    {364, "Scheduling"},
    {365, "ProjectProvenance"},
    {366, "ProvenanceRecord"},
    {376, "Vob"},
    {377, "Vob"},
    {378, "LocationData"},
    {379, "Vob"},
    {380, "NodeKey"},
    {381, "Vob"},
    {382, "Vob"},
    {400, "LegacyStreamedData"},
    {401, "Adjustment"},
    {402, "OutputMask"},
    {403, "DaliMacro"},
    {404, "Vob"},
    {405, "Vob"},
    {406, "PixtureGroup"},
    {407, "Controller"},
    {408, "DaliEl"},
    {420, "IoMInstanceStatusVariable"},
    {421, "FixtureModelKey"},
    {441, "UserObjectId"},
    {442, "Space"},
    {443, "Tag"},
    {444, "TagSet"},
    {445, "SpaceLocation"},
    {446, "Scene"},
    {447, "FixtureSampler"},
    {448, "FixtureSamplerGeometry"},
    {449, "StationModelClass"},
    {450, "StationModel"},
    {451, "Station"},
    {452, "PageTemplateType"},
    {453, "PageSet"},
    {454, "TouchStation"},
    {455, "PhysicalStation"},
    {456, "LegacyStreamedData"},
    {457, "CustomTagSet"},
    {458, "DayNightTagSet"},
    {459, "AstroOrActualTimeTag"},
    {460, "BackgroundElement"},
    {461, "Theme"},
    {462, "EmergencyTagSet"},
    {463, "TwentyFourHourRhythmTagSet"},
    {500, "BrisolConfigData"},
    {501, "OccupancyTagSet"},
    {502, "PresetTemplateState"},
    {503, "RotaryDialTagSet"},
    {504, "LegacyStreamedData"},
    {505, "DaysOfWeekTag"},
    {506, "TypeOfDayTagSet"},
    {507, "AnnualEventTag"},
    {508, "SeasonTagSet"},
    {509, "Tovik"},
    {510, "PatchRecord"},
    {511, "Vob"},
    {512, "OpeningTimesTagSet"},
    {513, "OpenPeriod"},
    {514, "ScheduleViewState"},
    {515, "ComplexScheduleTag"},
    {516, "Scheduling"},
    {517, "OnboardingState"},
    {518, "Scheduling"},
    {519, "HardwareInputTagSet"},
    {520, "PlanItemMaskState"},
    {521, "IntegrationPropertyKey"},
    {522, "IntegrationBinding"},
    {523, "LocaleData"},
    {524, "FractionPairTransformDefinition"},
    {525, "FractionThresholdTransformDefinition"},
    {526, "SceneEqualityTransformDefinition"},
    {527, "ScenePairTransformDefinition"},
    {528, "TagEqualityTransformDefinition"},
    {529, "TagPairTransformDefinition"},
    {530, "FractionRaiseLowerTransformDefinition"},
    {550, "PageIdentifier"},
    {551, "TagAdvanceTransformDefinition"},
    {552, "SceneAdvanceTransformDefinition"},
    {553, "SimpleEthernetApiSettings"},
    {554, "WelcomePageSettings"},
    {555, "WelcomePageZoneSettings"},
    {570, "SceneLookupTransformDefinition"},
    {571, "TouchStation"},
    {572, "SceneNumberTransformDefinition"},
    {585, "TagFractionTransformDefinition"},
    {620, "PlaybackGroup"},
    {621, "DmxRecording"},
    {622, "TagLookupTransformDefinition"},
    {623, "AbLoopRegion"},
    {650, "OrlumeOutputs"},
    {651, "OrlumeOutputs"},
    {652, "Scheduling"},
    {653, "TestSchedule"},
    {654, "RdmProjectProperties"},
    {655, "OrlumeScenes"},
    {656, "OrlumeOutputTagSet"},
    {670, "FixtureOverrides"},
    {671, "DaliDeviceInstances"},
    {672, "DaliDeviceInstances"},
    {673, "TaggableObject"},
    {674, "FixtureToolTipOptionsState"},
    {690, "OrlumeScene"},
    {691, "FlipBoolTransformDefinition"},
    {692, "FixtureOverrides"},
    {710, "EdmxPassThroughBus"},
    {711, "ThemeImageSourceLookup"},
    {712, "Group"},
};

const std::set<int> valueRecords{
    102, 112, 113, 114, 115, 116, 117, 118, 119, 121, 124, 127, 129, 130, 132, 135, 144, 147,
    148, 149, 150, 158, 159, 161, 162, 163, 164, 165, 168, 169, 171, 172, 173, 174, 175, 178,
    183, 184, 185, 186, 188, 190, 192, 193, 194, 195, 196, 197, 198, 199, 204, 205, 206, 213,
    251, 252, 253, 254, 256, 257, 258, 269, 270, 271, 272, 273, 274, 275, 277, 278, 279, 280,
    282, 283, 285, 296, 297, 298, 299, 331, 332, 333, 335, 364, 366, 376, 378, 380, 400, 402,
    403, 407, 408, 420, 421, 441, 445, 448, 449, 450, 452, 453, 456, 504, 510, 511, 513, 516,
    518, 521, 523, 550, 554, 555, 571, 623, 651, 652, 653, 671, 672, 692, 711, 712,
};
const std::set<int> abstractBases{
    137,
    151,
    214,
    356,
};
const std::set<int> skinProperties{
    152, 153, 154, 155, 156, 157,
};
const std::set<int> transformDefinitions{
    524, 525, 526, 527, 528, 529, 530, 551, 552, 570, 572, 585, 622, 691,
};
const std::set<int> playActions{
    357, 358, 359, 360, 361, 362,
};
const std::set<int> ballastRecords{
    215,
    216,
};

template <class F> std::string runtimeErrorOf(F&& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

template <class F> std::string logicErrorOf(F&& f)
{
    try {
        f();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

ModelTypeKind expectedKind(int code)
{
    if (valueRecords.count(code))
        return ModelTypeKind::ValueRecord;
    if (abstractBases.count(code))
        return ModelTypeKind::AbstractBase;
    if (skinProperties.count(code) || transformDefinitions.count(code) || playActions.count(code) ||
        ballastRecords.count(code))
        return ModelTypeKind::PolymorphicRecord;
    return ModelTypeKind::ObjectClass;
}

RegistryRoot expectedRoot(int code)
{
    if (valueRecords.count(code))
        return RegistryRoot::None;
    if (skinProperties.count(code) || code == 151)
        return RegistryRoot::SkinProperty;
    if (transformDefinitions.count(code))
        return RegistryRoot::IntegrationTransformDefinition;
    if (playActions.count(code) || code == 356)
        return RegistryRoot::PlayAction;
    if (ballastRecords.count(code) || code == 214)
        return RegistryRoot::BallastData;
    return RegistryRoot::ObjectBase;
}

class ModelRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { Archive::declareModelRegistry(); }
};

TEST_F(ModelRegistryTest, EveryCodeCarriesItsName)
{
    ASSERT_EQ(expectedNames.size(), 287u);
    ASSERT_EQ(Archive::modelRegistrySize(), 287u);
    for (const auto& [code, name] : expectedNames) {
        EXPECT_EQ(Registry::nameOf(code), QString::fromLatin1(name)) << code;
        const auto* entry = Archive::findModelRegistryEntry(code);
        ASSERT_NE(entry, nullptr) << code;
        EXPECT_STREQ(entry->name, name) << code;
    }
}

TEST_F(ModelRegistryTest, UnassignedCodesStayFree)
{
    for (int code = 100; code <= 712; ++code) {
        if (expectedNames.count(code))
            continue;
        EXPECT_FALSE(Registry::isRegistered(code)) << code;
        EXPECT_EQ(Archive::findModelRegistryEntry(code), nullptr) << code;
    }
    EXPECT_EQ(runtimeErrorOf([] { Registry::nameOf(217); }), "Bad registry lookup, number 217");
    EXPECT_EQ(runtimeErrorOf([] { Registry::create(713); }), "Bad registry lookup, id 713");
}

TEST_F(ModelRegistryTest, KindsAndRootsAsListed)
{
    EXPECT_EQ(valueRecords.size(), 124u);
    for (const auto& [code, name] : expectedNames) {
        const auto* entry = Archive::findModelRegistryEntry(code);
        ASSERT_NE(entry, nullptr) << code;
        EXPECT_EQ(entry->kind, expectedKind(code)) << code;
        EXPECT_EQ(entry->root, expectedRoot(code)) << code;
        EXPECT_EQ(Registry::rootOf(code), expectedRoot(code)) << code;
        EXPECT_EQ(entry->typeName == nullptr, entry->kind == ModelTypeKind::ValueRecord) << code;
    }
}

TEST_F(ModelRegistryTest, SharedNamesLookUpTheirLowestCode)
{
    const std::map<QString, int> shared{{"TimecodeBuses", 104},
                                        {"Controller", 111},
                                        {"Group", 126},
                                        {"LegacyStreamedData", 129},
                                        {"Look", 173},
                                        {"CustomPreset", 182},
                                        {"Universe", 189},
                                        {"BitmapFont", 204},
                                        {"DaliMonitoring", 213},
                                        {"DaliEl", 275},
                                        {"WaypointSection", 332},
                                        {"Vob", 350},
                                        {"Scheduling", 354},
                                        {"TouchStation", 454},
                                        {"OrlumeOutputs", 650},
                                        {"FixtureOverrides", 670},
                                        {"DaliDeviceInstances", 671}};
    std::map<QString, int> counts;
    for (const auto& [code, name] : expectedNames)
        ++counts[QString::fromLatin1(name)];
    std::map<QString, int> sharedCounted;
    for (const auto& [name, count] : counts)
        if (count > 1)
            sharedCounted[name] = count;
    EXPECT_EQ(sharedCounted.size(), shared.size());
    for (const auto& [name, code] : shared) {
        EXPECT_EQ(Registry::codeOf(name), code) << name.toStdString();
        EXPECT_TRUE(sharedCounted.count(name)) << name.toStdString();
    }
    EXPECT_EQ(Registry::codeOf("TriggerDirectory"), 170);
    EXPECT_EQ(Registry::codeOf("DaliSceneDirectory"), 201);
    EXPECT_EQ(Registry::nameOf(511), "Vob");
    EXPECT_EQ(Registry::nameOf(404), "Vob");
    EXPECT_EQ(Registry::codeOf("UserObjectId"), 441);
}

TEST_F(ModelRegistryTest, AbstractBasesMakeNoObjects)
{
    for (int code : abstractBases)
        EXPECT_EQ(runtimeErrorOf([code] { Registry::create(code); }),
                  "Trying to make an abstract object, id " + std::to_string(code));
}

TEST_F(ModelRegistryTest, ObjectClassesAnswerTheirCodeOrAreNotYetAvailable)
{
    for (const auto& [code, name] : expectedNames) {
        if (expectedKind(code) != ModelTypeKind::ObjectClass)
            continue;
        try {
            const auto object = Registry::createObject(code);
            ASSERT_NE(object, nullptr) << code;
            EXPECT_EQ(object->typeCode(), code);
            EXPECT_EQ(object->id, Archive::INVALID_OBJECT) << code;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Class not available, id " + std::to_string(code));
        }
    }
}

TEST_F(ModelRegistryTest, ObjectSlotsRefuseRecordsOfOtherRoots)
{
    for (int code : {102, 186, 441, 152, 524, 357, 215})
        EXPECT_THROW(Registry::createObject(code), std::runtime_error) << code;
}

TEST_F(ModelRegistryTest, TypedArraysFixedByTheirClasses)
{
    const std::map<int, int> arrays{{101, 0},  {111, 19}, {120, 2},  {122, 4},  {126, 5},
                                    {131, 23}, {166, 20}, {180, 7},  {191, 6},  {442, 45},
                                    {443, 47}, {444, 46}, {457, 46}, {501, 46}, {462, 46},
                                    {446, 48}, {451, 50}, {454, 50}};
    for (const auto& [code, name] : expectedNames) {
        const auto it = arrays.find(code);
        EXPECT_EQ(Archive::findModelRegistryEntry(code)->arrayId,
                  it == arrays.end() ? -1 : it->second)
            << code;
    }
}

TEST_F(ModelRegistryTest, FactoriesAttachOnlyToDeclaredModelCodes)
{
    const Archive::Factory factory = &Archive::newInstance<Archive::ObjectBase>;
    EXPECT_EQ(logicErrorOf([&] { Archive::attachModelFactory(99, factory); }),
              "No registration for code 99");
    EXPECT_EQ(logicErrorOf([&] { Archive::attachModelFactory(52, factory); }),
              "No registration for code 52");
    EXPECT_EQ(logicErrorOf([&] { Archive::attachModelFactory(137, factory); }),
              "Duplicate registration for code 137");
}

TEST_F(ModelRegistryTest, RegistrationOrderOfTheTable)
{
    // The order decides which code a shared name finds; spot-check the places where it is not
    // ascending.
    std::vector<int> order;
    for (std::size_t i = 0; i < Archive::modelRegistrySize(); ++i)
        order.push_back(Archive::modelRegistryTable()[i].code);
    const auto pos = [&order](int code) {
        return std::find(order.begin(), order.end(), code) - order.begin();
    };
    EXPECT_EQ(pos(100), 0);
    EXPECT_EQ(pos(335), pos(205) + 1);
    EXPECT_EQ(pos(379), pos(353) + 1);
    EXPECT_EQ(pos(354), pos(379) + 1);
    EXPECT_EQ(pos(710), pos(407) + 1);
    EXPECT_EQ(pos(459), pos(443) + 1);
    EXPECT_EQ(pos(526), pos(523) + 1);
    EXPECT_EQ(pos(555), pos(553) + 1);
    EXPECT_EQ(pos(712), 286);
}

} // namespace
