// Static scenes created, copied and restored with their numbers, and their fade times with the
// DALI fade codes of their looks.
#include "operations/operations_project.h"

#include "commands/operations/static_scene_operations.h"

#include "model/dali_el.h"

#include "protocols/dali_fade_times.h"

namespace {

class StaticSceneOperationsTest : public OperationsTest::ProjectTest
{
protected:
    static Archive::ConstObjectPtr<StaticScene> staticScene(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<StaticScene>::find(id);
    }

    // A static scene whose look has DALI entries for elements 3 and 9.
    std::uint32_t sceneWithDaliEntries()
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] {
            id = TovikOperations::addStaticScene(500);
            auto scene = Archive::ObjectPtr<StaticScene>::edit(id);
            Look look = scene->look();
            look.setDaliEl(3, DaliEl());
            look.setDaliEl(9, DaliEl());
            scene->setLook(look);
        });
        return id;
    }
};

TEST_F(StaticSceneOperationsTest, AddTakesFadeAndNextNumber)
{
    std::uint32_t first = 0, second = 0;
    edit([&] {
        first = TovikOperations::addStaticScene(250);
        second = TovikOperations::addStaticScene(0);
    });
    EXPECT_EQ(staticScene(first)->look().getFadeTime(), 250);
    EXPECT_EQ(staticScene(first)->userObjectId().number(), 1u);
    EXPECT_EQ(staticScene(second)->userObjectId().number(), 2u);
    EXPECT_FALSE(UsageTracker::isIdFree(6, 2));
}

TEST_F(StaticSceneOperationsTest, EmptySceneHasNoNumberAndNoFade)
{
    std::uint32_t id = 0;
    edit([&] { id = TovikOperations::addEmptyStaticScene(dbId)->id; });
    EXPECT_EQ(staticScene(id)->userObjectId().number(), 0u);
    EXPECT_EQ(staticScene(id)->look().getFadeTime(), 0);
    EXPECT_TRUE(UsageTracker::isIdFree(6, 1));
}

struct FadeCase
{
    std::int32_t fade;
    std::uint8_t code;
};

TEST_F(StaticSceneOperationsTest, FadeTimeRewritesEveryDaliCodeAndReturnsTheOld)
{
    const std::uint32_t id = sceneWithDaliEntries();
    const FadeCase cases[] = {{69, 0}, {70, 1}, {70, 1}, {9050, 15}, {0, 0}, {200, 4}};
    std::int32_t expectedPrevious = 500;
    for (const FadeCase& c : cases) {
        std::int32_t previous = -1;
        edit([&] { previous = TovikOperations::setStaticSceneFadeTime(id, c.fade, dbId); });
        EXPECT_EQ(previous, expectedPrevious) << c.fade;
        const Look& look = staticScene(id)->look();
        EXPECT_EQ(look.getFadeTime(), c.fade);
        ASSERT_EQ(look.daliEls.size(), 2u);
        for (const auto& entry : look.daliEls)
            EXPECT_EQ(entry.second.fadeTimeCode(), c.code) << c.fade;
        expectedPrevious = c.fade;
    }
}

TEST_F(StaticSceneOperationsTest, SameFadeAgainStillRewritesTheCodes)
{
    const std::uint32_t id = sceneWithDaliEntries();
    edit([&] {
        auto scene = Archive::ObjectPtr<StaticScene>::edit(id);
        Look look = scene->look();
        look.daliEls.at(3).setFadeTimeCode(DaliEl::noFadeTime);
        scene->setLook(look);
    });
    std::int32_t previous = -1;
    edit([&] { previous = TovikOperations::setStaticSceneFadeTime(id, 500); });
    EXPECT_EQ(previous, 500);
    EXPECT_EQ(staticScene(id)->look().daliEls.at(3).fadeTimeCode(), daliFadeTimeCode(500));
}

TEST_F(StaticSceneOperationsTest, CopyGetsItsOwnNumberAndMissingSourceGivesNone)
{
    const std::uint32_t id = sceneWithDaliEntries();
    edit([&] {
        auto scene = Archive::ObjectPtr<StaticScene>::edit(id);
        scene->setUserObjectId(UserObjectId(scene->userObjectId().number(), "Evening"));
        scene->setSecondNumber(4);
        scene->setThirdNumber(-3);
        scene->setRecordable(false);
    });
    std::uint32_t copy = 0, missing = 0;
    edit([&] {
        copy = TovikOperations::copyStaticScene(id);
        missing = TovikOperations::copyStaticScene(77);
    });
    EXPECT_EQ(missing, Archive::INVALID_OBJECT);
    const auto copied = staticScene(copy);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied->userObjectId().number(), staticScene(id)->userObjectId().number());
    EXPECT_EQ(copied->getUserName(), QStringLiteral("Evening"));
    EXPECT_EQ(copied->secondNumber(), 4u);
    EXPECT_EQ(copied->thirdNumber(), -3);
    EXPECT_FALSE(copied->isRecordable());
    EXPECT_EQ(copied->look(), staticScene(id)->look());
    EXPECT_EQ(Archive::objectCount(6), 2u);
}

TEST_F(StaticSceneOperationsTest, RestorePutsBackUnderTheIdWithItsNumber)
{
    std::uint32_t id = 0;
    edit([&] { id = TovikOperations::addStaticScene(10); });
    const auto removed = staticScene(id);
    const std::uint32_t number = removed->userObjectId().number();
    edit([&] {
        Archive::removeObject(6, removed);
        UsageTracker::releaseId(6, number);
    });
    ASSERT_TRUE(UsageTracker::isIdFree(6, number));
    edit([&] { TovikOperations::restoreStaticScene(removed); });
    EXPECT_TRUE(staticScene(id));
    EXPECT_FALSE(UsageTracker::isIdFree(6, number));
}

} // namespace
