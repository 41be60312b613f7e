#include "operations/capacity_refusal_texts.h"

#include <gtest/gtest.h>

namespace {

struct NounCase
{
    Archive::ArrayId kind;
    const char* withArticle;
    const char* bare;
};

const NounCase nounCases[] = {
    {2, "the fixture(s)", "fixture(s)"},
    {3, "the fixture element(s)", "fixture element(s)"},
    {4, "the fixture instance(s)", "fixture instance(s)"},
    {6, "the scene(s)", "scene(s)"},
    {8, "the function(s)", "function(s)"},
    {10, "the custom preset(s)", "custom preset(s)"},
    {11, "the font(s)", "font(s)"},
    {12, "the interface(s)", "interface(s)"},
    {13, "the scene(s)", "scene(s)"},
    {14, "the timeline(s)", "timeline(s)"},
    {16, "the trigger(s)", "trigger(s)"},
    {20, "the remote devices(s)", "remote device(s)"},
    {21, "the power supplies", "power supply(s)"},
    {22, "the interface(s)", "interface(s)"},
    {23, "the layout(s)", "layout(s)"},
    {24, "the page(s)", "page(s)"},
    {26, "the control(s)", "control(s)"},
    {27, "the theme(s)", "theme(s)"},
    {28, "the folder(s)", "folder(s)"},
    {30, "the universes(s)", "universe(s)"},
    {34, "the fixture personalities", "fixture personality(s)"},
    {36, "the composition(s)", "composition(s)"},
    {40, "the IO module(s)", "IO module(s)"},
    {41, "the instance(s)", "instance(s)"},
    {45, "the space(s)", "space(s)"},
    {46, "the tag set(s)", "tag set(s)"},
    {47, "the tag(s)", "tag(s)"},
    {48, "the scene(s)", "scene(s)"},
    {57, "the eDMX pass-through bus(es)", "eDMX pass-through bus(es)"},
};

TEST(CapacityRefusalTexts, EveryKindOfTheTableHasItsNouns)
{
    for (const NounCase& c : nounCases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(capacityRefusalText(c.kind, 3),
                  QStringLiteral("There is insufficient capacity to create %1.")
                      .arg(QLatin1String(c.withArticle)));
        EXPECT_EQ(remainingCapacityText(c.kind, 7),
                  QStringLiteral("You can only create 7 more %1 in this project.")
                      .arg(QLatin1String(c.bare)));
        EXPECT_EQ(remainingCapacityText(c.kind, 0),
                  QStringLiteral("You cannot create any more %1 in this project.")
                      .arg(QLatin1String(c.bare)));
    }
}

TEST(CapacityRefusalTexts, FixturesWithThreeRemaining)
{
    EXPECT_EQ(capacityRefusalText(2, 5),
              QStringLiteral("There is insufficient capacity to create the fixture(s)."));
    EXPECT_EQ(remainingCapacityText(2, 3),
              QStringLiteral("You can only create 3 more fixture(s) in this project."));
}

TEST(CapacityRefusalTexts, TagsWithNoneRemaining)
{
    EXPECT_EQ(remainingCapacityText(47, 0),
              QStringLiteral("You cannot create any more tag(s) in this project."));
}

TEST(CapacityRefusalTexts, PowerSuppliesAndPersonalitiesEndInOneFullStop)
{
    EXPECT_EQ(capacityRefusalText(21, 1),
              QStringLiteral("There is insufficient capacity to create the power supplies."));
    EXPECT_EQ(
        capacityRefusalText(34, 1),
        QStringLiteral("There is insufficient capacity to create the fixture personalities."));
}

TEST(CapacityRefusalTexts, LargeCountsAreWrittenInFull)
{
    EXPECT_EQ(remainingCapacityText(2, 5000000000ull),
              QStringLiteral("You can only create 5000000000 more fixture(s) in this project."));
}

} // namespace
