#include "touch/base/active_tag_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
#include "touch/base/remote_value.h"

#include "recording_comms_interface.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr Touch::TagSetId setS = 4;
constexpr Touch::TagId tagT = 10;
constexpr Touch::TagId tagU = 11;

// Waits for the hold-off timer of a value to have run out (bounded).
template <class T> bool holdOffEnds(const RemoteValue<T>& value)
{
    return QTest::qWaitFor([&] { return !value.isHoldingOff(); }, 3000);
}

TEST(RemoteValueTest, ReportsAreHeldOffForASecondAfterALocalChange)
{
    RemoteValue<double> level(0.0);
    QSignalSpy about(&level, &ValueChangeEmitter::aboutToChangeValue);
    QSignalSpy changed(&level, &ValueChangeEmitter::valueChanged);
    EXPECT_EQ(level.holdOffTimer().interval(), 1000);
    EXPECT_TRUE(level.holdOffTimer().isSingleShot());

    level.setValue(0.5);
    EXPECT_EQ(changed.count(), 1);
    QTest::qWait(400);
    level.setRemoteValue(0.2);
    EXPECT_EQ(level.value(), 0.5) << "a report 400 ms after the change is not shown";
    EXPECT_EQ(level.remoteValue(), 0.2);
    ASSERT_TRUE(holdOffEnds(level));
    EXPECT_EQ(level.value(), 0.2) << "after the second the report wins";
    EXPECT_EQ(about.count(), 2);
    EXPECT_EQ(changed.count(), 2);

    // Outside a hold-off a report shows at once; an equal value changes nothing.
    level.setRemoteValue(0.3);
    EXPECT_EQ(level.value(), 0.3);
    level.setValue(0.3);
    EXPECT_FALSE(level.isHoldingOff());
    EXPECT_EQ(changed.count(), 3);
}

TEST(RemoteValueTest, NotANumberAlwaysDiffersAndColoursCompareWhole)
{
    RemoteValue<double> level(std::nan(""));
    QSignalSpy changed(&level, &ValueChangeEmitter::valueChanged);
    level.setRemoteValue(std::nan(""));
    EXPECT_EQ(changed.count(), 1);

    RemoteValue<QColor> colour{QColor()};
    QSignalSpy colourChanged(&colour, &ValueChangeEmitter::valueChanged);
    colour.setRemoteValue(QColor(Qt::red));
    colour.setRemoteValue(QColor(Qt::red));
    EXPECT_EQ(colourChanged.count(), 1);
    EXPECT_EQ(colour.value(), QColor(Qt::red));
}

class ActiveTagLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parents->setParent(setS, tagT);
        parents->setParent(setS, tagU);
        lookup.setCommsInterface(comms);
        lookup.addTagSet(setS);
    }

    std::shared_ptr<Touch::ParentTagSetLookup> parents =
        std::make_shared<Touch::ParentTagSetLookup>();
    std::shared_ptr<RecordingCommsInterface> comms = std::make_shared<RecordingCommsInterface>();
    Touch::ActiveTagLookup lookup{parents};
};

TEST_F(ActiveTagLookupTest, LocalRequestIsSentAndAnOtherReportWinsAfterTheSecond)
{
    QSignalSpy deactivating(&lookup, &Touch::ActiveTagLookup::deactivatingTagForTagSet);
    QSignalSpy changed(&lookup, &Touch::ActiveTagLookup::activeTagForTagSetChanged);
    ASSERT_TRUE(lookup.activateTag(tagT));
    EXPECT_EQ(comms->activated, std::vector<Touch::TagId>{tagT});
    EXPECT_EQ(lookup.activeTag(setS), tagT);
    ASSERT_EQ(deactivating.count(), 1);
    EXPECT_EQ(deactivating.at(0).at(0).toUInt(), Touch::noId);

    emit comms->tagActivated(tagU);
    EXPECT_EQ(lookup.activeTag(setS), tagT) << "the shown tag stays within the second";
    deactivating.clear();
    changed.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookup.activeTag(setS) == tagU; }, 3000));
    ASSERT_EQ(deactivating.count(), 1);
    EXPECT_EQ(deactivating.at(0).at(0).toUInt(), tagT);
    EXPECT_EQ(deactivating.at(0).at(1).toUInt(), setS);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), tagU);
    EXPECT_EQ(comms->activated, std::vector<Touch::TagId>{tagT}) << "nothing sent for u";

    EXPECT_FALSE(lookup.activateTag(tagU)) << "the shown tag again";
    EXPECT_EQ(comms->activated.size(), 1u);
    changed.clear();
    emit comms->tagActivated(tagU);
    EXPECT_EQ(changed.count(), 0) << "a report of the shown tag changes nothing";
}

TEST_F(ActiveTagLookupTest, UnknownTagsAndSetsAreIgnored)
{
    EXPECT_FALSE(lookup.activateTag(Touch::noId));
    EXPECT_FALSE(lookup.activateTag(99));
    emit comms->tagActivated(99);
    EXPECT_EQ(lookup.activeTag(setS), Touch::noId);
    EXPECT_EQ(lookup.activeTag(7), Touch::noId);
    lookup.addTagSet(Touch::noId);
    EXPECT_FALSE(lookup.hasTagSet(Touch::noId));
    EXPECT_TRUE(comms->activated.empty());
}

TEST_F(ActiveTagLookupTest, InvalidateSparesASetInItsHoldOff)
{
    emit comms->tagActivated(tagU);
    EXPECT_EQ(lookup.activeTag(setS), tagU);
    lookup.invalidate();
    EXPECT_EQ(lookup.activeTag(setS), Touch::noId);

    ASSERT_TRUE(lookup.activateTag(tagT));
    lookup.invalidate();
    EXPECT_EQ(lookup.activeTag(setS), tagT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookup.activeTag(setS) == Touch::noId; }, 3000));
}

TEST_F(ActiveTagLookupTest, ClearEmitsOnlyWhenItHadSetsAndANewChannelReplacesTheOld)
{
    QSignalSpy cleared(&lookup, &Touch::ActiveTagLookup::cleared);
    lookup.clear();
    EXPECT_EQ(cleared.count(), 1);
    lookup.clear();
    EXPECT_EQ(cleared.count(), 1) << "an empty clear emits nothing";

    lookup.addTagSet(setS);
    auto other = std::make_shared<RecordingCommsInterface>();
    lookup.setCommsInterface(other);
    emit comms->tagActivated(tagT);
    EXPECT_EQ(lookup.activeTag(setS), Touch::noId) << "the old channel is disconnected";
    emit other->tagActivated(tagT);
    EXPECT_EQ(lookup.activeTag(setS), tagT);
}

TEST(ParentTagSetLookupTest, KeepsTheLastSetOfATag)
{
    Touch::ParentTagSetLookup parents;
    parents.setParent(1, 5);
    parents.setParent(Touch::noId, 6);
    parents.setParent(2, Touch::noId);
    EXPECT_EQ(parents.parentOf(5), 1u);
    EXPECT_EQ(parents.parentOf(6), Touch::noId);
    parents.setParent(3, 5);
    EXPECT_TRUE(parents.isParent(3, 5));
    EXPECT_FALSE(parents.isParent(1, 5));
    parents.clear();
    EXPECT_EQ(parents.parentOf(5), Touch::noId);
}

TEST(ParentTagSetLookupTest, TheLastSettingWinsInABatchAndAfterALookup)
{
    Touch::ParentTagSetLookup parents;
    const std::vector<std::pair<Touch::TagSetId, Touch::TagId>> settings = {
        {1, 50}, {1, 10}, {2, 50}, {3, 30}, {4, 50}};
    for (const auto& [set, tag] : settings)
        parents.setParent(set, tag);
    EXPECT_EQ(parents.parentOf(50), 4u);
    EXPECT_EQ(parents.parentOf(10), 1u);
    EXPECT_EQ(parents.parentOf(30), 3u);
    EXPECT_EQ(parents.parentOf(20), Touch::noId);
    parents.setParent(5, 10);
    parents.setParent(6, 20);
    EXPECT_EQ(parents.parentOf(10), 5u);
    EXPECT_EQ(parents.parentOf(20), 6u);
    EXPECT_TRUE(parents.isParent(4, 50));
}

} // namespace
