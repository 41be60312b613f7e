#include "project/flavour_definition.h"

#include "model/gui_features.h"

#include <gtest/gtest.h>

namespace {

class LabelledDial : public RotaryDialProperties
{
public:
    QString runPositionLabel() const override { return QStringLiteral("Run"); }
    int programPositionCount() const override { return 4; }
    QString programPositionLabel(int index) const override
    {
        return QStringLiteral("PROG %1").arg(index + 1);
    }
};

class LabelledInputs : public GpioProperties
{
public:
    QString inputLabel(int index) const override { return QStringLiteral("CCI %1").arg(index + 1); }
    QString outputLabel(int index) const override
    {
        return QStringLiteral("CCO %1").arg(index + 1);
    }
};

class EditionUnderTest : public FlavourDefinition
{
public:
    EditionUnderTest(int code, bool withGpio)
        : FlavourDefinition(std::make_unique<LabelledDial>(),
                            withGpio ? std::make_unique<LabelledInputs>() : nullptr,
                            {QUrl(QStringLiteral("https://help.example/home")),
                             QUrl(QStringLiteral("https://help.example/support")), QUrl(),
                             QUrl(QStringLiteral("https://social.example/i")), QUrl(), QUrl()}),
          m_code(code)
    {
    }
    int flavourCode() const override { return m_code; }
    void applyGuiFeatureDefaults(GuiFeatures& features) const override
    {
        features.setState(5, GuiFeatures::Disabled);
        features.setState(42, GuiFeatures::Disabled);
    }

private:
    int m_code;
};

TEST(FlavourDefinition, ProductNamesByCode)
{
    const std::pair<unsigned, const char*> names[] = {
        {0, "unknown"},          {1, "Veloran Tessaro"},
        {2, "Quarne Tolla"},     {3, "Brisol DMX Schemora"},
        {4, "Solvanter Create"}, {5, "unknown"},
        {255, "unknown"}};
    for (const auto& name : names)
        EXPECT_EQ(productNameForCode(name.first), QLatin1String(name.second)) << name.first;
}

TEST(FlavourDefinition, AnEditionAnswersThroughTheBase)
{
    const EditionUnderTest edition(3, true);
    const FlavourDefinition& flavour = edition;
    EXPECT_EQ(flavour.flavourCode(), 3);
    EXPECT_EQ(flavour.productName(), QStringLiteral("Brisol DMX Schemora"));
    EXPECT_EQ(flavour.rotaryDialProperties().runPositionLabel(), QStringLiteral("Run"));
    EXPECT_EQ(flavour.rotaryDialProperties().programPositionCount(), 4);
    EXPECT_EQ(flavour.rotaryDialProperties().programPositionLabel(0), QStringLiteral("PROG 1"));
    ASSERT_NE(flavour.gpioProperties(), nullptr);
    EXPECT_EQ(flavour.gpioProperties()->inputLabel(9), QStringLiteral("CCI 10"));
    EXPECT_EQ(flavour.gpioProperties()->outputLabel(0), QStringLiteral("CCO 1"));
    EXPECT_EQ(flavour.helpHomePage(), QUrl(QStringLiteral("https://help.example/home")));
    EXPECT_EQ(flavour.technicalSupportPage(), QUrl(QStringLiteral("https://help.example/support")));
    EXPECT_TRUE(flavour.facebookPage().isEmpty());
    EXPECT_EQ(flavour.instagramPage(), QUrl(QStringLiteral("https://social.example/i")));
    EXPECT_TRUE(flavour.linkedInPage().isEmpty());
    EXPECT_TRUE(flavour.twitterPage().isEmpty());

    GuiFeatures features;
    flavour.applyGuiFeatureDefaults(features);
    EXPECT_EQ(features.state(5), GuiFeatures::Disabled);
}

TEST(FlavourDefinition, AnEditionMayHaveNoContactClosureLabels)
{
    const EditionUnderTest edition(4, false);
    EXPECT_EQ(edition.gpioProperties(), nullptr);
    EXPECT_EQ(edition.productName(), QStringLiteral("Solvanter Create"));
}

} // namespace
