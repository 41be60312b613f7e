// The binding texts: the endpoint of each provider type (DALI phrases, the controller's fixed
// product name, spaces by name, "???" for unknown and removed providers) and the problem texts
// in their order; the provider and instance rows, and each transform's one-line settings text.
#include "widgets/util/integration_description_texts.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/fraction_pair_transform_definition.h"
#include "model/integrations/fraction_raise_lower_transform_definition.h"
#include "model/integrations/fraction_threshold_transform_definition.h"
#include "model/integrations/scene_advance_transform_definition.h"
#include "model/integrations/scene_equality_transform_definition.h"
#include "model/integrations/scene_lookup_transform_definition.h"
#include "model/integrations/tag_pair_transform_definition.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_key.h"
#include "model/integrations/tessaro_integration.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct IssueCase
{
    std::uint32_t flags;
    const char* text;
};

class BindingIssueTexts : public ::testing::TestWithParam<IssueCase>
{
};

TEST_P(BindingIssueTexts, JoinTheTextsInTheirOrder)
{
    EXPECT_EQ(describeIntegrationBindingIssues(GetParam().flags),
              QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, BindingIssueTexts,
    ::testing::Values(IssueCase{0, ""}, IssueCase{1 | 2 | 4, "No input. No output."},
                      IssueCase{1 | 8, "No input."}, IssueCase{2 | 16, "No output."},
                      IssueCase{4, "Missing properties."},
                      IssueCase{0x10 | 8, "The input and output are the same. Invalid properties."},
                      IssueCase{0x20 | 4 | 0x10,
                                "The input and output are the same. This output will always "
                                "ignore this input. Missing properties."}));

struct KeyCase
{
    QUuid kind;
    std::uint32_t provider;
    std::uint32_t index;
    const char* text;
};

class PropertyKeyTexts : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(PropertyKeyTexts, NameTheEndpoint)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(describeIntegrationPropertyKey(IntegrationPropertyKey(c.kind, c.provider, 0, c.index),
                                             nullptr),
              QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Providers, PropertyKeyTexts,
    ::testing::Values(KeyCase{TessaroIntegration::DaliDirectLevel, 12, 192,
                              "DALI Direct Level from Broadcast"},
                      KeyCase{TessaroIntegration::DaliScene, 12, 0, "DALI Scene in Group 0"},
                      KeyCase{TessaroIntegration::Emergency, 12, 0, "???"},
                      KeyCase{TessaroIntegration::Emergency, 19, 0, "Emergency"},
                      KeyCase{TessaroIntegration::PushButton, 19, 0, "Tessaro Control Push Button"},
                      KeyCase{TessaroIntegration::IntensityMaster, 19, 0, "???"},
                      // No database is open: the space is gone.
                      KeyCase{TessaroIntegration::IntensityMaster, 45, 0, "???"},
                      KeyCase{TessaroIntegration::IntensityMaster, 77, 0, "???"}));

TEST(IntegrationBindingText, NoBindingGivesNoText)
{
    EXPECT_EQ(describeIntegrationBinding(Archive::INVALID_OBJECT, nullptr), QString());
}

TEST(IntegrationProviderTexts, NameTheObjectOfferingTheKind)
{
    using namespace TessaroIntegration;
    EXPECT_EQ(describeIntegrationPropertyProvider(PushButton, 19, 0), "Tessaro Control");
    EXPECT_EQ(describeIntegrationPropertyProvider(Emergency, 12, 4), "???");
    EXPECT_EQ(describeIntegrationPropertyProvider(ActiveScene, 77, 0), "???");
    EXPECT_EQ(describeIntegrationPropertyInstance({PushButton, 19, 0, 0}, nullptr),
              "Tessaro Control");
    EXPECT_EQ(describeIntegrationPropertyInstance({Emergency, 19, 0, 0}, nullptr), "Emergency");
    EXPECT_EQ(describeIntegrationPropertyInstance({Emergency, 12, 4, 0}, nullptr), "???");
    EXPECT_EQ(describeIntegrationPropertyInstance({QUuid(), 99, 4, 0}, nullptr), "???");
}

template <class T, class Setter>
std::shared_ptr<const IntegrationTransformDefinition> made(Setter set)
{
    auto definition = std::make_shared<T>();
    set(*definition);
    return definition;
}

TEST(IntegrationTransformTexts, SayWhatTheSettingsDo)
{
    using Flip = FlipBoolTransformDefinition;
    using Pair = FractionPairTransformDefinition;
    using Step = FractionRaiseLowerTransformDefinition;
    using Threshold = FractionThresholdTransformDefinition;
    using Advance = SceneAdvanceTransformDefinition;
    const double noChange = std::numeric_limits<double>::lowest();
    const std::pair<std::shared_ptr<const IntegrationTransformDefinition>, const char*> cases[] = {
        {nullptr, ""},
        {made<Flip>([](Flip&) {}), "When the input turns on"},
        {made<Flip>([](Flip& f) { f.setTrigger(Flip::Trigger::Any); }),
         "When the input value changes"},
        {made<Pair>([&](Pair& p) {
             p.setOffLevel(noChange);
             p.setOnLevel(0.5);
         }),
         "Toggle between no change% and 50%"},
        {made<Step>([](Step& s) { s.setStep(-0.125); }), "Lower the current level by 12.5%"},
        {made<Step>([](Step& s) { s.setStep(0.25); }), "Raise the current level by 25%"},
        {made<Step>([](Step&) {}), "No change"},
        {made<Threshold>([](Threshold&) {}), "When the input is above 50%"},
        {made<Advance>([](Advance& a) { a.setMode(Advance::Mode::Random); }),
         "Randomly select a different scene"},
        {made<SceneEqualityTransformDefinition>([](SceneEqualityTransformDefinition&) {}), "Never"},
        {made<SceneLookupTransformDefinition>([](SceneLookupTransformDefinition&) {}),
         "Map the scene to a numbered list"},
        {made<TagPairTransformDefinition>([](TagPairTransformDefinition&) {}),
         "Toggle between no change and no change"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describeIntegrationTransform(c.first), QString::fromUtf8(c.second)) << c.second;
}

} // namespace
