// Scenes, timelines and element looks: the element maps of the played objects, target keys and
// group counts, media-clip target counts, link users, the owning scene of a timeline and scene
// registration.
#include "looks_support.h"

#include "model/programming/scene.h"

using namespace UsageTest;

namespace {

class LookUsageTest : public TrackerDatabaseTest
{
protected:
    Archive::ConstObjectPtr<TimelineUsage> timelines() { return committed<TimelineUsage>(); }

    // The element added the way the element operations do it: its targets, then its look.
    static void addElementUsage(std::uint32_t timelineId, std::uint32_t element,
                                const TimelineEl& look)
    {
        for (const FixOrGroupKey& key : look.linkedRows)
            UsageTracker::updateTargetUsage(key, timelineId, element, true);
        UsageTracker::updateLookUsage(timelineId, element, nullptr, &look);
    }

    static void removeElementUsage(std::uint32_t timelineId, std::uint32_t element,
                                   const TimelineEl& look)
    {
        for (const FixOrGroupKey& key : look.linkedRows)
            UsageTracker::updateTargetUsage(key, timelineId, element, false);
        UsageTracker::updateLookUsage(timelineId, element, &look, nullptr);
    }
};

using ElementSets = TimelineElementSets;

} // namespace

TEST_F(LookUsageTest, SameStaticSceneWithNewTargetsKeepsTheSceneEntry)
{
    const TimelineEl before = staticSceneLook(4, {targetKey(1, 10)});
    const TimelineEl after = staticSceneLook(4, {targetKey(1, 11)});
    edit([&] { addElementUsage(2, 7, before); });
    edit([&] {
        UsageTracker::updateTargetUsage(targetKey(1, 10), 2, 7, false);
        UsageTracker::updateTargetUsage(targetKey(1, 11), 2, 7, true);
        UsageTracker::updateLookUsage(2, 7, &before, &after);
    });
    EXPECT_EQ(timelines()->staticSceneElements.at(4), (ElementSets{{2, {7}}}));
    EXPECT_EQ(timelines()->targetElements.count(targetKey(1, 10).value()), 0u);
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(targetKey(1, 11), 2),
              (std::set<std::uint32_t>{7}));
}

TEST_F(LookUsageTest, StaticSceneToMediaClipMovesTheElement)
{
    const TimelineEl scene = staticSceneLook(4);
    const TimelineEl clip = mediaClipLook(9);
    edit([&] { addTimelineWith(2, {scene}); });
    edit([&] { UsageTracker::updateLookUsage(2, 0, nullptr, &scene); });
    EXPECT_EQ(UsageTracker::getStaticSceneElements(4), (ElementSets{{2, {0}}}));
    edit([&] { UsageTracker::updateLookUsage(2, 0, &scene, &clip); });
    // The inner entry goes, the outer one stays.
    ASSERT_EQ(timelines()->staticSceneElements.count(4), 1u);
    EXPECT_TRUE(timelines()->staticSceneElements.at(4).empty());
    EXPECT_TRUE(UsageTracker::getStaticSceneElements(4).empty());
    EXPECT_EQ(UsageTracker::getMediaClipElements(9), (ElementSets{{2, {0}}}));
}

TEST_F(LookUsageTest, DynamicTextWithoutFontStillCountsItsSlots)
{
    const TimelineEl text = textLook(-1, QStringLiteral("<Name> at <Time>"));
    edit([&] { UsageTracker::updateLookUsage(3, 1, nullptr, &text); });
    EXPECT_TRUE(timelines()->textFontElements.empty());
    EXPECT_TRUE(UsageTracker::isTextSlotUsed(QStringLiteral("Name")));
    EXPECT_TRUE(UsageTracker::isTextSlotUsed(QStringLiteral("Time")));
    const TimelineEl withFont = textLook(5, QStringLiteral("<Name>"));
    edit([&] { UsageTracker::updateLookUsage(3, 1, &text, &withFont); });
    EXPECT_TRUE(UsageTracker::isFontUsedByTimeline(5));
    EXPECT_FALSE(UsageTracker::isTextSlotUsed(QStringLiteral("Time")));
    edit([&] { UsageTracker::updateLookUsage(3, 1, &withFont, nullptr); });
    EXPECT_FALSE(UsageTracker::isFontUsedByTimeline(5));
    EXPECT_FALSE(UsageTracker::isTextSlotUsed(QStringLiteral("Name")));
}

TEST_F(LookUsageTest, GroupKeysCountPerTimeline)
{
    const TimelineEl first = lookOf(ColourPresetType, {targetKey(5, 7)});
    const TimelineEl second = lookOf(ColourPresetType, {targetKey(5, 7, 1)});
    edit([&] {
        addElementUsage(4, 0, first);
        addElementUsage(4, 1, second);
    });
    EXPECT_EQ(UsageTracker::getGroupUseCounts().at(4).at(7), 2u);
    EXPECT_FALSE(UsageTracker::isGroupUnusedInTimeline(4, 7));
    EXPECT_TRUE(UsageTracker::isGroupUnusedInTimeline(5, 7));
    edit([&] { removeElementUsage(4, 0, first); });
    EXPECT_EQ(UsageTracker::getGroupUseCounts().at(4).at(7), 1u);
    edit([&] { removeElementUsage(4, 1, second); });
    EXPECT_EQ(UsageTracker::getGroupUseCounts().count(4), 0u);
    EXPECT_TRUE(UsageTracker::isGroupUnusedInTimeline(4, 7));
    EXPECT_TRUE(timelines()->targetElements.empty());
    // A remove of a key never added changes nothing.
    edit([&] { UsageTracker::updateTargetUsage(targetKey(5, 7), 4, 0, false); });
    EXPECT_TRUE(UsageTracker::getGroupUseCounts().empty());
}

TEST_F(LookUsageTest, SceneOfTimelineKeepsTheFirstOwner)
{
    edit([] {
        UsageTracker::setSceneOfTimeline(9, 3);
        UsageTracker::setSceneOfTimeline(9, 5);
    });
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(9), 3u);
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(10), Archive::INVALID_OBJECT);
    edit([] { UsageTracker::removeSceneOfTimeline(9); });
    EXPECT_EQ(UsageTracker::getSceneOfTimeline(9), Archive::INVALID_OBJECT);
}

TEST_F(LookUsageTest, LiveVideoCountsItsPixelMatrixAndAudioOutput)
{
    const TimelineEl video = lookOf(LiveVideoPresetType, {targetKey(4, 6), targetKey(19, 2)});
    edit([&] { addElementUsage(1, 0, video); });
    EXPECT_EQ(UsageTracker::getPixelMatrixUseCounts().at(6), 1u);
    EXPECT_EQ(committedUsedCount(32), 1);
    // Feature 29 belongs to the add-element operation, which counts it beside these calls; the
    // look's own usage must not count it a second time.
    EXPECT_EQ(committedUsedCount(29), 0);
    edit([&] { removeElementUsage(1, 0, video); });
    EXPECT_EQ(UsageTracker::getPixelMatrixUseCounts().count(6), 0u);
    EXPECT_EQ(committedUsedCount(32), 0);
    // The pixel-matrix use belongs to live video only.
    const TimelineEl colour = lookOf(ColourPresetType, {targetKey(4, 6)});
    edit([&] { addElementUsage(1, 1, colour); });
    EXPECT_EQ(UsageTracker::getPixelMatrixUseCounts().count(6), 0u);
}

TEST_F(LookUsageTest, ContentTargetKeysCountTheirFeatures)
{
    const std::vector<int> features = UsageTracker::contentTargetGuiFeatures(2);
    ASSERT_FALSE(features.empty());
    const TimelineEl look = lookOf(ColourPresetType, {targetKey(13, 3, 2)});
    edit([&] { UsageTracker::updateLookUsage(1, 0, nullptr, &look); });
    for (int feature : features)
        EXPECT_EQ(committedUsedCount(feature), 1) << feature;
    edit([&] { UsageTracker::updateLookUsage(1, 0, &look, nullptr); });
    for (int feature : features)
        EXPECT_EQ(committedUsedCount(feature), 0) << feature;
}

TEST_F(LookUsageTest, MediaClipTargetsAreCountedByKind)
{
    const TimelineEl clip =
        mediaClipLook(8, {targetKey(10, 1), targetKey(19, 1), targetKey(1, 3), targetKey(14, 2)});
    edit([&] { addTimelineWith(5, {clip}); });
    edit([&] { UsageTracker::updateLookUsage(5, 0, nullptr, &clip); });
    const auto& flags = timelines()->mediaClipTimelineFlags.at(8);
    EXPECT_EQ(flags.at(1), std::make_pair(1u, 1u));
    EXPECT_EQ(flags.at(2), std::make_pair(1u, 0u));
    EXPECT_EQ(flags.count(3), 0u);
    edit([&] { UsageTracker::updateLookUsage(5, 0, &clip, nullptr); });
    EXPECT_EQ(timelines()->mediaClipTimelineFlags.count(8), 0u);
    EXPECT_TRUE(UsageTracker::getMediaClipElements(8).empty());
}

TEST_F(LookUsageTest, LinkIdsFollowTheLook)
{
    TimelineEl linked = lookOf(ColourPresetType);
    linked.sixthValue = 40;
    TimelineEl relinked = linked;
    relinked.sixthValue = 41;
    edit([&] { UsageTracker::updateLookUsage(2, 3, nullptr, &linked); });
    EXPECT_EQ(timelines()->linkUsers.at(40), (ElementSets{{2, {3}}}));
    edit([&] { UsageTracker::updateLookUsage(2, 3, &linked, &relinked); });
    EXPECT_TRUE(timelines()->linkUsers.at(40).at(2).empty());
    EXPECT_EQ(timelines()->linkUsers.at(41), (ElementSets{{2, {3}}}));
    const TimelineEl unlinked = lookOf(ColourPresetType);
    edit([&] { UsageTracker::updateLookUsage(2, 4, nullptr, &unlinked); });
    EXPECT_EQ(timelines()->linkUsers.size(), 2u);
}

TEST_F(LookUsageTest, EverySourceKindHasItsMap)
{
    struct Case
    {
        std::uint32_t kind;
        TimelineElementMap TimelineUsage::*map;
    };
    const Case cases[] = {
        {6, &TimelineUsage::staticSceneElements},   {7, &TimelineUsage::mediaClipElements},
        {10, &TimelineUsage::customPresetElements}, {11, &TimelineUsage::textFontElements},
        {13, &TimelineUsage::daliSceneElements},    {55, &TimelineUsage::dmxRecordingElements}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        edit([&] { UsageTracker::updateSourceUsage(c.kind, 3, 1, 2, true); });
        EXPECT_EQ(((*timelines()).*c.map).at(3), (ElementSets{{1, {2}}}));
        edit([&] { UsageTracker::updateSourceUsage(c.kind, 3, 1, 2, false); });
        EXPECT_TRUE(((*timelines()).*c.map).at(3).empty());
    }
}

TEST_F(LookUsageTest, SourcesOfTheLookTypes)
{
    TimelineEl recording = lookOf(RecordingPresetType);
    recording.value.recordAs<RecordingParams>()->recording = 4;
    TimelineEl custom = lookOf(CustomPresetType);
    custom.value.recordAs<CustomParams>()->mapKey = 5;
    TimelineEl dali = lookOf(DaliRecallScenePresetType);
    dali.value.setDaliValue(12);
    edit([&] {
        UsageTracker::updateLookUsage(1, 0, nullptr, &recording);
        UsageTracker::updateLookUsage(1, 1, nullptr, &custom);
        UsageTracker::updateLookUsage(1, 2, nullptr, &dali);
    });
    EXPECT_EQ(timelines()->dmxRecordingElements.at(4), (ElementSets{{1, {0}}}));
    EXPECT_EQ(timelines()->customPresetElements.at(5), (ElementSets{{1, {1}}}));
    EXPECT_EQ(timelines()->daliSceneElements.at(12), (ElementSets{{1, {2}}}));
}

TEST_F(LookUsageTest, SceneRegistration)
{
    Archive::ObjectPtr<Scene> scene = Archive::ObjectPtr<Scene>::create();
    scene->setType(Scene::Timeline);
    scene->setLocation(SpaceLocation(3, QPointF()));
    edit([&] {
        Archive::ObjectPtr<Scene> prepared = scene;
        prepared->setTag(2, true);
        const auto added = addPreparedObject(prepared, 6);
        UsageTracker::addScene(*added);
        UsageTracker::addSceneEvent(900, 6);
    });
    EXPECT_TRUE(hasBit(UsageTracker::getEventsForScene(6), 900));
    EXPECT_TRUE(hasBit(UsageTracker::getScenesInSpace(3), 6));
    EXPECT_TRUE(hasBit(UsageTracker::getTaggedObjects(2).at(48), 6));
    edit([&] {
        const auto stored = Archive::findObject<Scene>(6);
        UsageTracker::removeScene(*stored);
    });
    EXPECT_TRUE(UsageTracker::getEventsForScene(6).empty());
    EXPECT_FALSE(hasBit(UsageTracker::getScenesInSpace(3), 6));
    EXPECT_FALSE(hasBit(UsageTracker::getTaggedObjects(2).at(48), 6));
}

TEST_F(LookUsageTest, MissesAnswerEmpty)
{
    EXPECT_TRUE(UsageTracker::getTargetElements(targetKey(1, 1)).empty());
    EXPECT_TRUE(UsageTracker::getTargetElementsInTimeline(targetKey(1, 1), 2).empty());
    EXPECT_TRUE(UsageTracker::getStaticSceneElements(1).empty());
    EXPECT_FALSE(UsageTracker::isFontUsedByTimeline(1));
}

using LookUsageDeathTest = LookUsageTest;

TEST_F(LookUsageDeathTest, AnUnknownSourceKindIsAnInternalError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(edit([] { UsageTracker::updateSourceUsage(9, 1, 1, 1, true); }),
                 "Trap: 'true' is TRUE");
}
