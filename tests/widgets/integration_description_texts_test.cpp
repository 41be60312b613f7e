// The binding texts: the endpoint of each provider type (DALI phrases, the controller's fixed
// product name, spaces by name, "???" for unknown and removed providers) and the problem texts
// in their order.
#include "widgets/util/integration_description_texts.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_key.h"
#include "model/integrations/tessaro_integration.h"

#include <gtest/gtest.h>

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

} // namespace
