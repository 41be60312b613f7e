#include "archive/database.h"
#include "model/adjustment.h"
#include "model/composition.h"
#include "model/layout.h"
#include "model/object_display_names.h"

#include "array_database_fixture.h"

#include <gtest/gtest.h>

namespace {

class ObjectDisplayNamesTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {23, 0xBFFFFFFFu, QStringLiteral("layout"), 10},
            {36, 0xBFFFFFFFu, QStringLiteral("composition"), 10},
            {43, 0xBFFFFFFFu, QStringLiteral("adjustment"), 10},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    Archive::ObjectId addLayout(std::uint32_t number, const QString& name)
    {
        Layout layout;
        layout.setUserId(UserObjectId(number, name));
        return add(layout);
    }
    Archive::ObjectId addComposition(std::uint32_t number, const QString& name)
    {
        Composition composition;
        composition.setUserId(UserObjectId(number, name));
        return add(composition);
    }
    Archive::ObjectId addAdjustment(std::uint32_t number, const QString& name)
    {
        Adjustment adjustment;
        adjustment.userId = UserObjectId(number, name);
        return add(adjustment);
    }
};

TEST_F(ObjectDisplayNamesTest, LayoutNameOrNumberedDefault)
{
    const auto unnamed = addLayout(12, QString());
    const auto named = addLayout(3, QStringLiteral("Ground floor"));
    bool defaulted = false;
    EXPECT_EQ(layoutDisplayName(unnamed, &defaulted), QStringLiteral("Layout 12"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(layoutDisplayName(named, &defaulted), QStringLiteral("Ground floor"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(layoutDisplayName(named), QStringLiteral("Ground floor"));
}

TEST_F(ObjectDisplayNamesTest, CompositionDefaultIsWordBlankNumberAndPrefixedForm)
{
    const auto unnamed = addComposition(7, QString());
    const auto named = addComposition(2, QStringLiteral("Facade"));
    bool defaulted = false;
    EXPECT_EQ(compositionDisplayName(unnamed, false, &defaulted), QStringLiteral("Composition 7"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(compositionDisplayName(unnamed, true), QStringLiteral("7: Composition 7"));
    EXPECT_EQ(compositionDisplayName(named, true, &defaulted, dbId), QStringLiteral("2: Facade"));
    EXPECT_FALSE(defaulted);
}

TEST_F(ObjectDisplayNamesTest, AdjustmentUsesItsOwnNumber)
{
    const auto unnamed = addAdjustment(41, QString());
    const auto named = addAdjustment(5, QStringLiteral("Left wall"));
    bool defaulted = false;
    EXPECT_EQ(adjustmentDisplayName(unnamed, false, &defaulted), QStringLiteral("Adjustment 41"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(adjustmentDisplayName(unnamed, true), QStringLiteral("41: Adjustment 41"));
    EXPECT_EQ(adjustmentDisplayName(named, false, &defaulted), QStringLiteral("Left wall"));
    EXPECT_FALSE(defaulted);
}

TEST_F(ObjectDisplayNamesTest, NoneOrMissingGivesEmptyTextAndLeavesFlag)
{
    addLayout(1, QStringLiteral("One"));
    for (const std::uint32_t id : {0xFFFFFFFFu, 9u}) {
        bool defaulted = true;
        EXPECT_TRUE(layoutDisplayName(id, &defaulted).isEmpty()) << id;
        EXPECT_TRUE(compositionDisplayName(id, true, &defaulted).isEmpty()) << id;
        EXPECT_TRUE(adjustmentDisplayName(id, true, &defaulted).isEmpty()) << id;
        EXPECT_TRUE(defaulted) << id;
        defaulted = false;
        EXPECT_TRUE(layoutDisplayName(id, &defaulted).isEmpty()) << id;
        EXPECT_FALSE(defaulted) << id;
    }
}

TEST_F(ObjectDisplayNamesTest, DisplayTextOfADatabaseNotOpenIsEmpty)
{
    const auto composition = addComposition(7, QString());
    constexpr int closedDb = 0x7F00;
    ASSERT_FALSE(Archive::Database::exists(closedDb));
    bool defaulted = true;
    QString text = QStringLiteral("unset");
    EXPECT_NO_THROW(text = compositionDisplayName(composition, true, &defaulted, closedDb));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(defaulted);
}

} // namespace
