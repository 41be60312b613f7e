#include "widgets/theme_resources.h"
#include "widgets/tovik_style.h"

#include <QApplication>
#include <QDir>
#include <QMetaEnum>

#include <gtest/gtest.h>

namespace {

// The colours the two shipped palette files give, as the theme's documentation tables list them:
// (Active and Inactive, Disabled) for the dark and then the light theme.
struct ShippedColour
{
    const char* role;
    const char* dark;
    const char* darkDisabled;
    const char* light;
    const char* lightDisabled;
};

const ShippedColour shippedColours[] = {
    {"Window", "#1E2124", "#1E2124", "#F7F7F7", "#F7F7F7"},
    {"Button", "#0080FF", "#141414", "#0080FF", "#EAEBED"},
    {"Base", "#141414", "#141414", "#FFFFFF", "#EAEBED"},
    {"AlternateBase", "#414141", "#414141", "#E6E6E6", "#EAEBED"},
    {"Text", "#C9C9C9", "#58575B", "#000000", "#C0C0C0"},
    {"WindowText", "#FCFCFC", "#58575B", "#0F0F0F", "#C0C0C0"},
    {"ButtonText", "#FDFDFD", "#58575B", "#FCFCFC", "#C0C0C0"},
    {"Highlight", "#0080FF", "#58575B", "#0080FF", "#C0C0C0"},
    {"HighlightedText", "#C9C9C9", "#C9C9C9", "#FCFCFC", "#FCFCFC"},
    {"Positive", "#36DD42", "#141414", "#36DD42", "#EAEBED"},
    {"PositiveText", "#141414", "#58575B", "#0F0F0F", "#C0C0C0"},
    {"Negative", "#E83434", "#141414", "#E83434", "#EAEBED"},
    {"NegativeText", "#FDFDFD", "#58575B", "#FCFCFC", "#C0C0C0"},
    {"Back", "#0080FF", "#141414", "#0080FF", "#EAEBED"},
    {"BackText", "#FDFDFD", "#58575B", "#FCFCFC", "#C0C0C0"},
    {"Link", "#0080FF", "#58575B", "#0080FF", "#C0C0C0"},
    {"LinkVisited", "#2C6899", "#58575B", "#2C6899", "#E6E6E6"},
    {"ToolTipBase", "#414141", "#414141", "#E6E6E6", "#E6E6E6"},
    {"ToolTipText", "#C9C9C9", "#C9C9C9", "#4D4D4D", "#4D4D4D"},
    {"Light", "#FF00FF", "#FF00FF", "#FF00FF", "#FF00FF"},
    {"Midlight", "#FF00FF", "#FF00FF", "#FF00FF", "#FF00FF"},
    {"Mid", "#FF00FF", "#FF00FF", "#FF00FF", "#FF00FF"},
    {"Dark", "#FF00FF", "#FF00FF", "#FF00FF", "#FF00FF"},
    {"Shadow", "#FF00FF", "#FF00FF", "#FF00FF", "#FF00FF"},
    {"BrightText", "#FF00FF", "#FF00FF", "#FF00FF", "#FF00FF"},
};

class ShippedPalettes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerThemeResources();
        savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    }
    void TearDown() override { QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths); }

    QStringList savedPaths;
};

// The colour of a role name in a group: a custom role through the style, a Qt role through its
// standard palette.
QColor shippedRoleColour(const TovikStyle& style, const char* role, QPalette::ColorGroup group)
{
    const QMetaEnum custom = TovikStyle::staticMetaObject.enumerator(
        TovikStyle::staticMetaObject.indexOfEnumerator("ColourRole"));
    bool isCustom = false;
    const int value = custom.keyToValue(role, &isCustom);
    if (isCustom)
        return style.colour(group, TovikStyle::ColourRole(value));
    const QMetaEnum qtRoles = QMetaEnum::fromType<QPalette::ColorRole>();
    bool found = false;
    const int qtRole = qtRoles.keyToValue(role, &found);
    EXPECT_TRUE(found) << role;
    return style.standardPalette().color(group, QPalette::ColorRole(qtRole));
}

TEST_F(ShippedPalettes, BothThemesGiveTheirTables)
{
    for (const bool dark : {true, false}) {
        QDir::setSearchPaths(
            QStringLiteral("vlrn"),
            {dark ? QStringLiteral(":/dark") : QStringLiteral(":/light"), QStringLiteral(":/")});
        const TovikStyle style;
        for (const auto& entry : shippedColours) {
            const QColor normal(dark ? entry.dark : entry.light);
            const QColor disabled(dark ? entry.darkDisabled : entry.lightDisabled);
            const char* theme = dark ? "dark " : "light ";
            EXPECT_EQ(shippedRoleColour(style, entry.role, QPalette::Active), normal)
                << theme << entry.role;
            EXPECT_EQ(shippedRoleColour(style, entry.role, QPalette::Inactive), normal)
                << theme << entry.role;
            EXPECT_EQ(shippedRoleColour(style, entry.role, QPalette::Disabled), disabled)
                << theme << entry.role;
        }
    }
}

TEST_F(ShippedPalettes, ButtonPalettesTakePositiveAndNegative)
{
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/dark"), QStringLiteral(":/")});
    const TovikStyle style;
    struct Case
    {
        QPalette palette;
        const char* button;
        const char* buttonDisabled;
        const char* text;
        const char* textDisabled;
    };
    const Case cases[] = {
        {style.acceptButtonPalette(), "#36DD42", "#141414", "#141414", "#58575B"},
        {style.destructiveButtonPalette(), "#E83434", "#141414", "#FDFDFD", "#58575B"},
    };
    for (const auto& c : cases) {
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(c.palette.color(group, QPalette::Button), QColor(c.button));
            EXPECT_EQ(c.palette.color(group, QPalette::ButtonText), QColor(c.text));
        }
        EXPECT_EQ(c.palette.color(QPalette::Disabled, QPalette::Button), QColor(c.buttonDisabled));
        EXPECT_EQ(c.palette.color(QPalette::Disabled, QPalette::ButtonText),
                  QColor(c.textDisabled));
        // Everything else is the style palette's.
        EXPECT_EQ(c.palette.color(QPalette::Active, QPalette::Window), QColor("#1E2124"));
    }
}

TEST_F(ShippedPalettes, ColourOfAnotherStyleFallsBackToThePalette)
{
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/dark"), QStringLiteral(":/")});
    const TovikStyle tovik;
    EXPECT_EQ(TovikStyle::colourOf(&tovik, QPalette::Active, TovikStyle::Positive),
              QColor("#36DD42"));
    const QPalette application = QApplication::palette();
    EXPECT_EQ(TovikStyle::colourOf(nullptr, QPalette::Active, TovikStyle::Positive),
              application.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(TovikStyle::colourOf(nullptr, QPalette::Disabled, TovikStyle::Negative),
              application.color(QPalette::Disabled, QPalette::Text));
}

TEST_F(ShippedPalettes, ComboAnimationIsNeverEnabled)
{
    const TovikStyle style;
    EXPECT_FALSE(style.isEffectEnabled(Qt::UI_AnimateCombo));
    EXPECT_EQ(style.isEffectEnabled(Qt::UI_AnimateMenu),
              QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
}

} // namespace
