// Scene readers, fade times of scene timelines and the preset-table entries of Static scenes.
#include "operations/operations_project.h"

#include "commands/operations/scene_operations.h"
#include "commands/operations/scene_timeline_operations.h"

#include "model/programming/cuelist.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"

namespace {

using OperationsTest::elementOn;

bitvector sceneSet(std::initializer_list<std::uint32_t> ids)
{
    bitvector bits(500);
    for (std::uint32_t id : ids)
        bits.set(id);
    return bits;
}

class SceneOperationsTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        edit([] {
            Archive::ObjectId stateId = 18;
            Archive::addObject(0, stateId, Archive::ObjectPtr<PresetTemplateState>::create());
        });
    }

    static std::uint32_t placeScene(std::uint8_t type, std::uint32_t space, std::uint32_t content)
    {
        const Archive::ObjectPtr<Scene> scene = TovikOperations::addScene();
        scene->setType(type);
        scene->setLocation(SpaceLocation(space, QPointF()));
        scene->setContent(content);
        return scene->id;
    }

    static PresetTemplateState::TemplateIds presetTable()
    {
        return Archive::ConstObjectPtr<PresetTemplateState>::find(18)->templateIds;
    }
};

TEST_F(SceneOperationsTest, DefaultSceneHasNoTypeSpaceOrNumber)
{
    std::uint32_t id = 0;
    edit([&] { id = TovikOperations::addScene(dbId)->id; });
    const auto scene = Archive::ConstObjectPtr<Scene>::find(id);
    EXPECT_EQ(scene->type(), Scene::None);
    EXPECT_EQ(scene->location().spaceId, Archive::INVALID_OBJECT);
    EXPECT_EQ(scene->location().position, QPointF());
    EXPECT_EQ(scene->content(), Archive::INVALID_OBJECT);
    EXPECT_EQ(scene->userObjectId().number(), 0u);
    EXPECT_TRUE(scene->isVisible());
}

TEST_F(SceneOperationsTest, ContentAndSpaceSetsOfScenes)
{
    std::uint32_t s = 0, d = 0, t = 0, off = 0, homeless = 0, empty = 0;
    edit([&] {
        s = placeScene(Scene::Static, 3, 40);
        d = placeScene(Scene::Dynamic, 4, 7);
        t = placeScene(Scene::Timeline, 4, 9);
        off = placeScene(Scene::Off, 5, 41);
        homeless = placeScene(Scene::Static, Archive::INVALID_OBJECT, 42);
        empty = placeScene(Scene::Timeline, 6, Archive::INVALID_OBJECT);
    });
    const bitvector all = sceneSet({s, d, t, off, homeless, empty, 99});
    using Ids = std::set<std::uint32_t>;
    const auto idsOf = [](const bitvector& bits) {
        Ids ids;
        for (std::size_t at = bits.find_first(); at != bitvector::npos; at = bits.find_next(at))
            ids.insert(std::uint32_t(at));
        return ids;
    };
    EXPECT_EQ(TovikOperations::staticScenesOfScenes(all).size(), 500u);
    EXPECT_EQ(idsOf(TovikOperations::staticScenesOfScenes(all)), (Ids{40, 42}));
    EXPECT_EQ(TovikOperations::spacesOfScenes(all).size(), 30u);
    EXPECT_EQ(idsOf(TovikOperations::spacesOfScenes(all)), (Ids{3, 4, 5, 6}));
    EXPECT_EQ(idsOf(TovikOperations::timelinesOfScenes(all)), (Ids{7, 9}));
}

TEST_F(SceneOperationsTest, ScenePresetTakesTheNextKeyAndKeepsAnExistingEntry)
{
    edit([] {
        auto state = Archive::ObjectPtr<PresetTemplateState>::edit(18);
        state->templateIds[presetUuidFromNumber(200)] = 6;
    });
    edit([] {
        TovikOperations::registerScenePreset(3);
        TovikOperations::registerScenePreset(4);
        TovikOperations::registerScenePreset(3);
    });
    const auto table = presetTable();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(presetUuidFromNumber(3)), 7);
    EXPECT_EQ(table.at(presetUuidFromNumber(4)), 8);
    EXPECT_EQ(presetUuidFromNumber(3),
              QUuid(QStringLiteral("{00000030-0000-8000-8000-000000000003}")));
}

TEST_F(SceneOperationsTest, NewTimelineHasNumberAndCuelist)
{
    std::uint32_t first = 0, second = 0;
    edit([&] {
        first = TovikOperations::createTimeline()->id;
        second = TovikOperations::createTimeline()->id;
    });
    EXPECT_TRUE(Archive::ConstObjectPtr<Cuelist>::find(first));
    EXPECT_TRUE(Archive::ConstObjectPtr<Cuelist>::find(second));
    EXPECT_EQ(Archive::ConstObjectPtr<Timeline>::find(first)->userObjectId().number(), 1u);
    EXPECT_EQ(Archive::ConstObjectPtr<Timeline>::find(second)->userObjectId().number(), 2u);
}

TEST_F(SceneOperationsTest, TimelineFadeTimeWithoutElementsSetsTheLook)
{
    const Archive::ObjectId id = addTimeline();
    std::int32_t previous = -1;
    TimelineBuilder::Operations changes;
    edit([&] {
        auto timeline = Archive::ObjectPtr<Timeline>::edit(id);
        std::int32_t fade = 1500;
        timeline->setFadeTime(fade, changes);
    });
    edit([&] {
        previous = TovikOperations::setTimelineFadeTime(*Archive::ObjectPtr<Timeline>::edit(id),
                                                        3000, changes);
    });
    EXPECT_EQ(previous, 1500);
    EXPECT_EQ(TovikOperations::timelineFadeTime(*Archive::ConstObjectPtr<Timeline>::find(id)),
              3000);
}

TEST_F(SceneOperationsTest, TimelineFadeTimeSetsTheFirstElementAndTheLook)
{
    const Archive::ObjectId id = addTimeline();
    addElement(id, elementOn(1, {OperationsTest::keyOf(22, 1)}), 1000, 2000);
    addElement(id, elementOn(1, {OperationsTest::keyOf(22, 1)}), 3000, 4000);
    TimelineBuilder::Operations changes;
    std::int32_t first = -1, second = -1;
    edit([&] {
        auto timeline = Archive::ObjectPtr<Timeline>::edit(id);
        first = TovikOperations::setTimelineFadeTime(*timeline, 700, changes);
        second = TovikOperations::setTimelineFadeTime(*timeline, 90000000, changes);
    });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 700);
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(id);
    const std::uint32_t firstIndex = std::uint32_t(timeline->getElementIdMask().find_first());
    EXPECT_EQ(timeline->getElementFadeIn(firstIndex), 0);
    EXPECT_EQ(timeline->getFadeTime(), 0);
    EXPECT_TRUE(changes.contains(OperationsTest::timeCode(2, 1000)));
}

} // namespace
