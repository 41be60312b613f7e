// The rebuild's steps over DALI, IO modules, trigger scripts, touch interfaces, scheduled events
// and scene numbers, and the objects in the interface slots of a controller.
#include "activation_support.h"

#include "model/controller.h"
#include "model/dali_interface.h"
#include "model/dali_scene.h"
#include "model/interface/interface_button.h"
#include "model/interface/interface_configuration.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_page_switcher.h"
#include "model/interface/interface_slider.h"
#include "model/io_m_instance.h"
#include "model/io_module.h"
#include "model/programming/scene.h"
#include "model/rd_key.h"
#include "model/remote_device.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/trigger_script.h"

#include "scheduling/scheduling_event.h"

#include <gtest/gtest.h>

namespace {

using UsageTest::ActivationTest;
using UsageTest::addTestObject;
using UsageTest::committedUsedCount;
using UsageTest::hasBit;

TEST_F(ActivationTest, DaliInterfacesSetTheirCounterAndCountFeatureFiveWithTheScenes)
{
    edit([] {
        for (std::uint32_t number : {3u, 9u})
            addTestObject<DaliInterface>(
                [&](DaliInterface& i) { i.setUserObjectId(UserObjectId(number, QString())); });
        addTestObject<DaliScene>();
    });
    rebuild();
    EXPECT_EQ(committed<DaliInterfaceUsage>()->nextDaliInterfaceNumber, 10u);
    EXPECT_EQ(committedUsedCount(5), 3);
    edit([] { EXPECT_EQ(UsageTracker::takeDaliInterfaceNumber(), 10u); });
}

TEST_F(ActivationTest, IoModulesOwnInstancePoolsAndTheLastModuleKeepsAUuid)
{
    const QUuid uuid = QUuid::createUuid();
    edit([&] {
        addTestObject<IoModule>([&](IoModule& m) { m.package().uuid = uuid; }, 1);
        addTestObject<IoModule>([&](IoModule& m) { m.package().uuid = uuid; }, 2);
        for (std::uint32_t number : {4u, 300u, 256u})
            addTestObject<IoMInstance>([&](IoMInstance& i) {
                i.setModuleId(1);
                i.setUserId(UserObjectId(number, QString()));
            });
        addTestObject<IoMInstance>([](IoMInstance& i) {
            i.setModuleId(7);
            i.setUserId(UserObjectId(5, QString()));
        });
    });
    rebuild();
    EXPECT_EQ(committedUsedCount(27), 2);
    EXPECT_EQ(UsageTracker::findIoModule(uuid), 2u);
    const auto record = committed<IoMInstanceUsage>();
    ASSERT_EQ(record->instanceNumbers.size(), 2u);
    const FreeUserNumbers& pool = record->instanceNumbers.at(1);
    // Number 300 lies beyond the 257 numbers: ignored; the hint stays where it was.
    EXPECT_EQ(pool.size(), moduleInstanceNumberPoolSize);
    EXPECT_EQ(pool.usedCount(), 3u);
    EXPECT_FALSE(pool.isFree(4));
    EXPECT_FALSE(pool.isFree(256));
    EXPECT_EQ(pool.searchHint(), 0u);
    EXPECT_EQ(record->instanceNumbers.at(2).usedCount(), 1u);
    EXPECT_EQ(UsageTracker::getReferences(40, 1, 41).size(), 3u);
    // A module that does not exist gets no pool; its instance is still its user.
    EXPECT_EQ(record->instanceNumbers.count(7), 0u);
    EXPECT_TRUE(UsageTracker::isReferenced(40, 7));
}

TEST_F(ActivationTest, TriggerScriptsSetTheirCounterAndCountFeature19)
{
    edit([] {
        for (std::uint32_t number : {2u, 6u})
            addTestObject<TriggerScript>(
                [&](TriggerScript& s) { s.setUserObjectId(UserObjectId(number, QString())); });
    });
    rebuild();
    EXPECT_EQ(committed<TriggerScriptUsage>()->nextNumber, 7u);
    EXPECT_EQ(committedUsedCount(19), 2);
}

TEST_F(ActivationTest, TouchInterfaceObjectsRegisterNumbersSlotsPagesAndControls)
{
    edit([] {
        addTestObject<InterfaceConfiguration>(
            [](InterfaceConfiguration& c) {
                c.setNumber(4);
                c.setSlotObject(0, 50);
                c.setSlotObject(2, 51);
            },
            1);
        addTestObject<InterfaceConfiguration>(
            [](InterfaceConfiguration& c) {
                c.setNumber(2);
                c.setSlotObject(1, 51);
            },
            2);
        addTestObject<InterfaceFont>([](InterfaceFont& f) { f.setNumber(8); });
        addTestObject<InterfaceButton>(
            [](InterfaceButton& b) {
                b.setName("Up");
                b.setElementNumber(1, 12);
            },
            3);
        addTestObject<InterfaceSlider>(
            [](InterfaceSlider& s) {
                s.setName("Up");
                s.setElementNumber(2, 12);
                s.setElementNumber(3, 13);
            },
            4);
        addTestObject<InterfacePage>(
            [](InterfacePage& p) {
                p.setUserObjectId(UserObjectId(3, QString()));
                p.setConfigurationId(1);
                p.setPageSwitcherId(6);
                p.addControl(3);
                p.addControl(4);
                p.addControl(99);
            },
            5);
        addTestObject<InterfacePage>(
            [](InterfacePage& p) {
                p.setUserObjectId(UserObjectId(1, QString()));
                p.setConfigurationId(2);
            },
            7);
        addTestObject<InterfacePageSwitcher>(
            [](InterfacePageSwitcher& s) {
                s.setUserObjectId(UserObjectId(2, QString()));
                s.setConfigurationId(1);
            },
            6);
    });
    rebuild();
    const auto record = committed<InterfaceControlUsage>();
    EXPECT_EQ(record->nextInterfaceConfigurationNumber, 5u);
    EXPECT_EQ(record->nextInterfaceFontNumber, 9u);
    EXPECT_EQ(committedUsedCount(8), 2);
    EXPECT_EQ(UsageTracker::findSlotObjectConfiguration(50), 1u);
    EXPECT_EQ(UsageTracker::findSlotObjectConfiguration(51), 2u);
    EXPECT_FALSE(UsageTracker::isIdFree(24, 3, 1));
    EXPECT_FALSE(UsageTracker::isIdFree(24, 1, 2));
    EXPECT_TRUE(UsageTracker::isIdFree(24, 1, 1));
    EXPECT_FALSE(UsageTracker::isIdFree(25, 2, 1));
    EXPECT_EQ(UsageTracker::getLinkedPages(6), (std::set<std::uint32_t>{5}));
    EXPECT_EQ(UsageTracker::getLinkedPageCount(Archive::INVALID_OBJECT), 0u);
    // The button came first on the page and keeps code 12.
    EXPECT_EQ(UsageTracker::findControlAssignment(1, 12), (ControlAssignment{3, 1}));
    EXPECT_EQ(UsageTracker::findControlAssignment(1, 13), (ControlAssignment{4, 3}));
    EXPECT_EQ(UsageTracker::getNamedControls(1, "Up"), (std::set<std::uint32_t>{3, 4}));
}

TEST_F(ActivationTest, ScenesRegisterBeforeTheScheduledEventsOfTagsAndScenes)
{
    edit([] {
        addTestObject<Tag>([](Tag& t) { t.setUserObjectId(UserObjectId(1, QString())); }, 3);
        addTestObject<TagSet>([](TagSet& s) { s.setTagIds({3}); }, 1);
        addTestObject<Tovik::SchedulingEvent>(
            [](Tovik::SchedulingEvent& e) {
                e.setTargetType(Tovik::SchedulingEvent::tagTarget);
                e.setTargetId(3);
            },
            2);
        addTestObject<Tovik::SchedulingEvent>(
            [](Tovik::SchedulingEvent& e) {
                e.setTargetType(Tovik::SchedulingEvent::tagTarget);
                e.setTargetId(900);
            },
            4);
        addTestObject<Tovik::SchedulingEvent>(
            [](Tovik::SchedulingEvent& e) {
                e.setTargetType(Tovik::SchedulingEvent::sceneTarget);
                e.setTargetId(8);
            },
            5);
        addTestObject<Tovik::SchedulingEvent>(
            [](Tovik::SchedulingEvent& e) {
                e.setTargetType(7);
                e.setTargetId(8);
            },
            6);
        addTestObject<Scene>(
            [](Scene& s) {
                s.setUserObjectId(UserObjectId(6, QString()));
                s.setType(Scene::Timeline);
                s.setContent(20);
            },
            8);
        addTestObject<Scene>(
            [](Scene& s) {
                s.setUserObjectId(UserObjectId(0, QString()));
                s.setType(Scene::Dynamic);
                s.setContent(20);
            },
            9);
        addTestObject<Scene>(
            [](Scene& s) {
                s.setType(Scene::Static);
                s.setContent(21);
            },
            10);
    });
    rebuild();
    const bitvector events = UsageTracker::getEventsForTag(3);
    EXPECT_TRUE(hasBit(events, 2));
    EXPECT_FALSE(hasBit(events, 4));
    EXPECT_EQ(committed<TagUsage>()->eventsForTagLookup.count(900), 0u);
    EXPECT_FALSE(UsageTracker::isIdFree(48, 6));
    EXPECT_EQ(UsageTracker::nextObjectByNumber(48, Archive::INVALID_OBJECT), 8u);
    EXPECT_EQ(committed<SceneUsage>()->userNumbers.usedCount(), 2u);
    EXPECT_EQ(committed<SceneUsage>()->numberOwners.size(), 1u);
    // Scene events need the scene's entry, which the scene step makes first.
    const bitvector& sceneEvents = UsageTracker::getEventsForScene(8);
    EXPECT_TRUE(hasBit(sceneEvents, 5));
    EXPECT_EQ(sceneEvents.count(), 1u);
    EXPECT_TRUE(UsageTracker::getEventsForScene(9).none());
    // The first scene keeps the timeline; a static scene names none.
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(20), 8u);
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(21), Archive::INVALID_OBJECT);
}

// The objects in slots 0 to 3 of the configurations that a controller shows: its own (a WKR)
// and those of its touch panels.
TEST_F(ActivationTest, ControllerInterfaceSlotObjects)
{
    edit([] {
        addTestObject<InterfaceConfiguration>(
            [](InterfaceConfiguration& c) {
                c.setSlotObject(0, 20);
                c.setSlotObject(3, 21);
            },
            1);
        addTestObject<InterfaceConfiguration>(
            [](InterfaceConfiguration& c) { c.setSlotObject(1, 22); }, 2);
        addTestObject<InterfaceConfiguration>(
            [](InterfaceConfiguration& c) { c.setSlotObject(1, 23); }, 3);
        addTestObject<Controller>(
            [](Controller& c) {
                c.setKind(3);
                c.setPanelObjectId(1);
            },
            0);
        for (const auto& panel :
             std::vector<std::pair<std::uint8_t, std::uint32_t>>{{116, 2}, {117, 9}}) {
            auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(panel.first, 0));
            device->setControllerId(0);
            device->setIpAddress(panel.second);
            UsageTest::addPreparedObject(device);
        }
    });
    rebuild();
    EXPECT_EQ(UsageTracker::getControllerInterfaceConfigurations(0),
              (std::set<std::uint32_t>{1, 2, 9}));
    EXPECT_EQ(UsageTracker::getControllerInterfaceSlotObjects(0),
              (std::set<std::uint32_t>{20, 21, 22}));
    EXPECT_TRUE(UsageTracker::getControllerInterfaceSlotObjects(5).empty());
}

} // namespace
