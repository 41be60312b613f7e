#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/programming/colour_data_state.h"
#include "model/programming/playback_group.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

class NewProjectDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
    }
    void TearDown() override { Archive::Database::destroy(dbId); }
    int dbId = -1;
};

TEST_F(NewProjectDefaultsTest, EightPlaybackGroupsAToH)
{
    {
        Archive::EditTransaction transaction(dbId);
        addDefaultPlaybackGroups(dbId);
        transaction.commit();
    }
    QStringList names;
    std::vector<std::uint32_t> numbers;
    for (Archive::ObjectId id = 0; id < 20; ++id) {
        if (const auto group = Archive::ConstObjectPtr<PlaybackGroup>::find(id, dbId)) {
            names.append(group->getUserName());
            numbers.push_back(group->getNumber());
        }
    }
    EXPECT_EQ(names.join(QString()), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(NewProjectDefaultsTest, ThePaletteHasTwelveHuesAndWhite)
{
    const auto colours = defaultPaletteColours();
    ASSERT_EQ(colours.size(), 13u);
    EXPECT_EQ(colours[0], 0xFFFF0000u);
    EXPECT_EQ(colours[4], 0xFF00FF00u);
    EXPECT_EQ(colours[8], 0xFF0000FFu);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(colours[i], QColor::fromHsvF(i / 12.0, 1, 1, 1).rgba()) << i;
    EXPECT_EQ(colours[12], 0xFFFFFFFFu);

    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = ColourDataState::singletonId;
        auto state = Archive::ObjectPtr<ColourDataState>::create();
        state->setPaletteColours({1, 2});
        Archive::addObject(35, id, state, dbId);
        transaction.commit();
    }
    {
        Archive::EditTransaction transaction(dbId);
        writeDefaultColourList(dbId);
        transaction.commit();
    }
    EXPECT_EQ(Archive::ConstObjectPtr<ColourDataState>::find(0, dbId)->paletteColours(), colours);
}

} // namespace
