// The three editions: their choice at start-up, codes and names, dial and contact-closure
// labels, links and the feature switches a new project starts with.
#include "appengine/brisol_flavour_definition.h"
#include "appengine/nimbra_flavour_definition.h"
#include "appengine/veloran_flavour_definition.h"

#include "model/gui_features.h"

#include <gtest/gtest.h>

namespace {

struct CreateCase
{
    const char* name;
    bool developerMode;
    int expectedCode;
};

class FlavourCreateTest : public ::testing::TestWithParam<CreateCase>
{
};

TEST_P(FlavourCreateTest, ChoosesTheEdition)
{
    const CreateCase c = GetParam();
    const auto flavour = FlavourDefinition::create(QString::fromUtf8(c.name), c.developerMode);
    ASSERT_NE(flavour, nullptr);
    EXPECT_EQ(flavour->flavourCode(), c.expectedCode);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FlavourCreateTest,
    ::testing::Values(CreateCase{"Brisol", true, 1}, CreateCase{"brisol", true, 3},
                      CreateCase{"brisol", false, 1}, CreateCase{"Brisol", false, 1},
                      CreateCase{"nimbra", true, 4}, CreateCase{"nimbra", false, 1},
                      CreateCase{"veloran", true, 1}, CreateCase{"", true, 1},
                      CreateCase{"brisol ", true, 1}, CreateCase{"\xc3\xa9nimbra", true, 1}));

TEST(FlavourDefinitionTest, ProductNames)
{
    EXPECT_EQ(productNameForCode(0), QStringLiteral("unknown"));
    EXPECT_EQ(productNameForCode(1), QStringLiteral("Veloran Tessaro"));
    EXPECT_EQ(productNameForCode(2), QStringLiteral("Quarne Tolla"));
    EXPECT_EQ(productNameForCode(3), QStringLiteral("Brisol DMX Schemora"));
    EXPECT_EQ(productNameForCode(4), QStringLiteral("Solvanter Create"));
    EXPECT_EQ(productNameForCode(5), QStringLiteral("unknown"));
    EXPECT_EQ(productNameForCode(0xFFFFFFFFu), QStringLiteral("unknown"));
    EXPECT_EQ(VeloranFlavourDefinition().productName(), QStringLiteral("Veloran Tessaro"));
    EXPECT_EQ(BrisolFlavourDefinition().productName(), QStringLiteral("Brisol DMX Schemora"));
    EXPECT_EQ(NimbraFlavourDefinition().productName(), QStringLiteral("Solvanter Create"));
}

TEST(FlavourDefinitionTest, DialLabels)
{
    const VeloranFlavourDefinition veloran;
    const BrisolFlavourDefinition brisol;
    const NimbraFlavourDefinition nimbra;
    EXPECT_EQ(veloran.rotaryDialProperties().runPositionLabel(), QStringLiteral("RUN"));
    EXPECT_EQ(brisol.rotaryDialProperties().runPositionLabel(), QStringLiteral("Run"));
    EXPECT_EQ(nimbra.rotaryDialProperties().runPositionLabel(), QStringLiteral("RUN"));
    for (const FlavourDefinition* flavour :
         std::initializer_list<const FlavourDefinition*>{&veloran, &brisol, &nimbra})
        EXPECT_EQ(flavour->rotaryDialProperties().programPositionCount(), 4);
    EXPECT_EQ(veloran.rotaryDialProperties().programPositionLabel(0), QStringLiteral("PG1"));
    EXPECT_EQ(brisol.rotaryDialProperties().programPositionLabel(0), QStringLiteral("PG1"));
    EXPECT_EQ(nimbra.rotaryDialProperties().programPositionLabel(0), QStringLiteral("PROG 1"));
    EXPECT_EQ(veloran.rotaryDialProperties().programPositionLabel(11), QStringLiteral("PG12"));
    EXPECT_EQ(nimbra.rotaryDialProperties().programPositionLabel(9), QStringLiteral("PROG 10"));
}

TEST(FlavourDefinitionTest, ContactClosureLabels)
{
    const VeloranFlavourDefinition veloran;
    const BrisolFlavourDefinition brisol;
    ASSERT_NE(veloran.gpioProperties(), nullptr);
    ASSERT_NE(brisol.gpioProperties(), nullptr);
    EXPECT_EQ(veloran.gpioProperties()->inputLabel(9), QStringLiteral("Input 10"));
    EXPECT_EQ(veloran.gpioProperties()->outputLabel(0), QStringLiteral("Output 1"));
    EXPECT_EQ(brisol.gpioProperties()->inputLabel(9), QStringLiteral("CCI 10"));
    EXPECT_EQ(brisol.gpioProperties()->outputLabel(2), QStringLiteral("CCO 3"));
    EXPECT_EQ(NimbraFlavourDefinition().gpioProperties(), nullptr);
}

TEST(FlavourDefinitionTest, Links)
{
    const VeloranFlavourDefinition veloran(QStringLiteral("https://help.example"),
                                           QStringLiteral(" https://www.example/ "));
    EXPECT_EQ(
        veloran.helpHomePage(),
        QUrl(QStringLiteral("https://help.example/software_help/tessaro/2.0/Content/Home.htm")));
    EXPECT_EQ(veloran.technicalSupportPage(),
              QUrl(QStringLiteral("https://www.example/support/tessaro/")));
    // No edition has social pages.
    EXPECT_TRUE(veloran.facebookPage().isEmpty());
    EXPECT_TRUE(veloran.instagramPage().isEmpty());
    EXPECT_TRUE(veloran.linkedInPage().isEmpty());
    EXPECT_TRUE(veloran.twitterPage().isEmpty());
    // Without a host its page is left out, not made relative.
    const VeloranFlavourDefinition supportOnly(QString(), QStringLiteral("https://www.example"));
    EXPECT_TRUE(supportOnly.helpHomePage().isEmpty());
    EXPECT_FALSE(supportOnly.technicalSupportPage().isEmpty());

    const BrisolFlavourDefinition brisol;
    for (const QUrl* link :
         {&brisol.helpHomePage(), &brisol.technicalSupportPage(), &brisol.facebookPage(),
          &brisol.instagramPage(), &brisol.linkedInPage(), &brisol.twitterPage()})
        EXPECT_TRUE(link->isEmpty());

    const NimbraFlavourDefinition nimbra(QUrl(QStringLiteral("https://help.example/create/")),
                                         QUrl(QStringLiteral("https://www.example/support/")));
    EXPECT_EQ(nimbra.helpHomePage(), QUrl(QStringLiteral("https://help.example/create/")));
    EXPECT_EQ(nimbra.technicalSupportPage(), QUrl(QStringLiteral("https://www.example/support/")));
    EXPECT_TRUE(nimbra.facebookPage().isEmpty());
    EXPECT_TRUE(nimbra.instagramPage().isEmpty());
    EXPECT_TRUE(nimbra.linkedInPage().isEmpty());
    EXPECT_TRUE(nimbra.twitterPage().isEmpty());
}

// The editions as the build made them: an address the build did not configure (none is, by
// default) is empty, so that nothing offers an example or guessed address.
TEST(FlavourDefinitionTest, TheBuildsEditionsHaveOnlyTheConfiguredAddresses)
{
    const VeloranFlavourDefinition veloran;
    EXPECT_EQ(veloran.helpHomePage().isEmpty(), QString(TESSARO_VELORAN_HELP_HOST).isEmpty());
    EXPECT_EQ(veloran.technicalSupportPage().isEmpty(),
              QString(TESSARO_VELORAN_SUPPORT_HOST).isEmpty());
    const NimbraFlavourDefinition nimbra;
    EXPECT_EQ(nimbra.helpHomePage(), QUrl(QStringLiteral(TESSARO_NIMBRA_HELP_PAGE)));
    EXPECT_EQ(nimbra.technicalSupportPage(), QUrl(QStringLiteral(TESSARO_NIMBRA_SUPPORT_PAGE)));
}

// Expected states after the defaults, for the features each edition names; every other
// feature keeps the constructor's default.
struct DefaultsCase
{
    int code;
    std::map<int, GuiFeatures::State> changed;
};

class FlavourDefaultsTest : public ::testing::TestWithParam<DefaultsCase>
{
};

TEST_P(FlavourDefaultsTest, SetsOnlyTheEditionsFeatures)
{
    const DefaultsCase c = GetParam();
    const auto flavour = FlavourDefinition::create(c.code == 3   ? QStringLiteral("brisol")
                                                   : c.code == 4 ? QStringLiteral("nimbra")
                                                                 : QStringLiteral("veloran"),
                                                   true);
    GuiFeatures features;
    flavour->applyGuiFeatureDefaults(features);
    for (int feature = 0; feature < GuiFeatureCount; ++feature) {
        const auto found = c.changed.find(feature);
        const std::int32_t expected =
            found != c.changed.end() ? found->second : GuiFeatures::defaultState(feature);
        EXPECT_EQ(features.state(feature), expected) << "feature " << feature;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, FlavourDefaultsTest,
                         ::testing::Values(DefaultsCase{1,
                                                        {{5, GuiFeatures::Enabled},
                                                         {41, GuiFeatures::Enabled},
                                                         {42, GuiFeatures::Enabled},
                                                         {43, GuiFeatures::Enabled},
                                                         {44, GuiFeatures::Enabled},
                                                         {45, GuiFeatures::Enabled},
                                                         {46, GuiFeatures::Enabled}}},
                                           DefaultsCase{3,
                                                        {{5, GuiFeatures::Disabled},
                                                         {37, GuiFeatures::Disabled},
                                                         {42, GuiFeatures::Disabled},
                                                         {41, GuiFeatures::Disabled},
                                                         {44, GuiFeatures::Enabled},
                                                         {45, GuiFeatures::Enabled}}},
                                           DefaultsCase{4,
                                                        {{41, GuiFeatures::Enabled},
                                                         {42, GuiFeatures::Enabled},
                                                         {43, GuiFeatures::Enabled},
                                                         {44, GuiFeatures::Enabled},
                                                         {45, GuiFeatures::Enabled},
                                                         {46, GuiFeatures::Enabled},
                                                         {5, GuiFeatures::Disabled},
                                                         {9, GuiFeatures::Disabled}}}));

} // namespace
