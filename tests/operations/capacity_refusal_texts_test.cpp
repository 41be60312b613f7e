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

namespace {

// Every kind of the table once more through both messages with the counts of the message box:
// one requested and one remaining, and the phrases that end the text are followed by exactly one
// full stop.
TEST(CapacityText, EveryKindEndsInOneFullStop)
{
    const Archive::ArrayId kinds[] = {2,  3,  4,  6,  8,  10, 11, 12, 13, 14, 16, 20, 21, 22, 23,
                                      24, 26, 27, 28, 30, 34, 36, 40, 41, 45, 46, 47, 48, 57};
    for (const Archive::ArrayId kind : kinds) {
        SCOPED_TRACE(kind);
        const QString refusal = capacityRefusalText(kind, 1);
        ASSERT_TRUE(
            refusal.startsWith(QStringLiteral("There is insufficient capacity to create the ")));
        EXPECT_TRUE(refusal.endsWith(QLatin1Char('.')));
        EXPECT_FALSE(refusal.endsWith(QStringLiteral("..")));
        EXPECT_TRUE(remainingCapacityText(kind, 1).startsWith(
            QStringLiteral("You can only create 1 more ")));
    }
}

// A kind outside the table is a programming error: it stops a debug build and gives no text in
// a release build, never a message with an empty noun.
TEST(CapacityText, KindOutsideTheTableGivesNoText)
{
    for (const Archive::ArrayId kind :
         {Archive::ArrayId(0), Archive::ArrayId(1), Archive::ArrayId(5), Archive::ArrayId(58)}) {
        SCOPED_TRACE(kind);
        EXPECT_DEBUG_DEATH(capacityRefusalText(kind, 2), "");
        EXPECT_DEBUG_DEATH(remainingCapacityText(kind, 0), "");
#ifdef NDEBUG
        EXPECT_TRUE(capacityRefusalText(kind, 2).isEmpty());
        EXPECT_TRUE(remainingCapacityText(kind, 0).isEmpty());
        EXPECT_TRUE(remainingCapacityText(kind, 4).isEmpty());
#endif
    }
}

} // namespace
