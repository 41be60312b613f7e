// The GUI feature manager's three answers per feature, its listener registry and the listener
// mix-in, over a project database with committed usage records.
#include "appengine/gui_feature_listener.h"
#include "appengine/gui_features_manager.h"

#include "usage_tracker/usage_tracker_fixture.h"

#include "model/gui_features.h"

#include "archive/object_access.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using FeatureSet = GuiFeaturesManager::FeatureSet;

class GuiFeaturesManagerTest : public UsageTest::TrackerDatabaseTest
{
protected:
    // Every feature on Auto unless set otherwise.
    static GuiFeatures switches(std::initializer_list<std::pair<int, int>> states)
    {
        GuiFeatures features;
        for (int i = 0; i < GuiFeatureCount; ++i)
            features.setState(i, GuiFeatures::Auto);
        for (const auto& [feature, state] : states)
            features.setState(feature, state);
        return features;
    }

    // Records the changed sets each callback receives, with its user pointer.
    std::uint16_t record(std::vector<std::pair<int, FeatureSet>>& calls, int tag)
    {
        return manager.addListener(
            [&calls](void* user, FeatureSet changed) {
                calls.emplace_back(*static_cast<int*>(user), changed);
            },
            &tags.emplace_back(tag));
    }

    GuiFeaturesManager manager;
    std::deque<int> tags;
};

class CountingListener : public GuiFeatureListener
{
public:
    using GuiFeatureListener::GuiFeatureListener;
    int calls = 0;

protected:
    void featuresChanged() override { ++calls; }
};

struct AnswerCase
{
    int state;
    bool used;
    bool available;
    bool enabled;
    bool inUse;
    bool disabled;
};

class GuiFeatureAnswerTest : public GuiFeaturesManagerTest,
                             public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(GuiFeatureAnswerTest, CombinesSwitchUseAndAvailability)
{
    const AnswerCase c = GetParam();
    const int feature = FeatureMidi;
    if (c.used)
        UsageTracker::addGuiFeatureUsage(feature);
    if (c.available)
        UsageTracker::addGuiFeatureAvailable(feature);
    manager.update(switches({{feature, c.state}}));
    EXPECT_EQ(manager.isFeatureEnabled(feature), c.enabled);
    EXPECT_EQ(manager.isFeatureInUse(feature), c.inUse);
    EXPECT_EQ(manager.isFeatureDisabled(feature), c.disabled);
}

INSTANTIATE_TEST_SUITE_P(States, GuiFeatureAnswerTest,
                         ::testing::Values(
                             // state, used, available -> enabled, in use, disabled
                             AnswerCase{GuiFeatures::Disabled, false, false, false, false, true},
                             AnswerCase{GuiFeatures::Disabled, false, true, false, false, true},
                             AnswerCase{GuiFeatures::Disabled, true, false, true, true, true},
                             AnswerCase{GuiFeatures::Auto, false, false, false, false, false},
                             AnswerCase{GuiFeatures::Auto, false, true, true, false, false},
                             AnswerCase{GuiFeatures::Auto, true, false, true, true, false},
                             AnswerCase{GuiFeatures::Enabled, false, false, true, false, false},
                             AnswerCase{GuiFeatures::Enabled, true, true, true, true, false}));

TEST_F(GuiFeaturesManagerTest, DmxProxyNeedsBothAvailabilityKeys)
{
    const GuiFeatures features = switches({});
    UsageTracker::addGuiFeatureAvailable(FeatureDmxProxy);
    manager.update(features);
    EXPECT_FALSE(manager.isFeatureEnabled(FeatureDmxProxy));
    UsageTracker::addGuiFeatureAvailable(51);
    manager.update(features);
    EXPECT_FALSE(manager.isFeatureEnabled(FeatureDmxProxy));
    UsageTracker::addGuiFeatureAvailable(52);
    manager.update(features);
    EXPECT_TRUE(manager.isFeatureEnabled(FeatureDmxProxy));
    // The two keys are availability numbers, not features of their own.
    EXPECT_FALSE(manager.isFeatureEnabled(51));
}

TEST_F(GuiFeaturesManagerTest, CallbacksRunInIdOrderWithTheChangedSet)
{
    std::vector<std::pair<int, FeatureSet>> calls;
    record(calls, 100);
    record(calls, 101);
    record(calls, 102);
    manager.removeListener(0);
    record(calls, 103); // takes id 0 again, so it is called first

    manager.update(switches({{FeatureDali, GuiFeatures::Enabled}, {FeatureMidi, 0}}));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, 103);
    EXPECT_EQ(calls[1].first, 101);
    EXPECT_EQ(calls[2].first, 102);
    FeatureSet expected(GuiFeatureCount);
    expected.set(FeatureDali);
    expected.set(FeatureMidi);
    EXPECT_EQ(calls[0].second, expected);

    calls.clear();
    manager.update(switches({{FeatureDali, GuiFeatures::Enabled}, {FeatureMidi, 0}}));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].second.none());
    EXPECT_EQ(calls[0].second.size(), std::size_t(GuiFeatureCount));
}

TEST_F(GuiFeaturesManagerTest, DisablingAFeatureInUseChangesOnlyItsDisabledBit)
{
    UsageTracker::addGuiFeatureUsage(FeatureTags);
    manager.update(switches({{FeatureTags, GuiFeatures::Enabled}}));
    std::vector<std::pair<int, FeatureSet>> calls;
    record(calls, 1);
    manager.update(switches({{FeatureTags, GuiFeatures::Disabled}}));
    EXPECT_TRUE(manager.isFeatureEnabled(FeatureTags));
    EXPECT_TRUE(manager.isFeatureInUse(FeatureTags));
    EXPECT_TRUE(manager.isFeatureDisabled(FeatureTags));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second.count(), 1u);
    EXPECT_TRUE(calls[0].second.test(FeatureTags));
}

TEST_F(GuiFeaturesManagerTest, ListenersAreToldOnlyOfWatchedFeatures)
{
    CountingListener dali(manager);
    CountingListener midi(manager);
    CountingListener all(manager);
    CountingListener none(manager);
    dali.setFeatureWatched(FeatureDali, true);
    midi.setFeatureWatched(FeatureMidi, true);
    midi.setFeatureWatched(FeatureMidi, false);
    all.setAllFeaturesWatched(true);
    none.setAllFeaturesWatched(true);
    none.setAllFeaturesWatched(false);
    dali.setFeatureWatched(50, true); // no such feature: ignored
    dali.setFeatureWatched(-1, true);

    manager.update(switches({{FeatureDali, GuiFeatures::Enabled}}));
    EXPECT_EQ(dali.calls, 1);
    EXPECT_EQ(midi.calls, 0);
    EXPECT_EQ(all.calls, 1);
    EXPECT_EQ(none.calls, 0);
    EXPECT_TRUE(dali.isFeatureEnabled(FeatureDali));

    manager.update(switches({{FeatureDali, GuiFeatures::Enabled}}));
    EXPECT_EQ(dali.calls, 1);
    EXPECT_EQ(all.calls, 1);
}

TEST_F(GuiFeaturesManagerTest, IdsAreHandedOutLowestFirstAndReused)
{
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < 33; ++i)
        ids.push_back(manager.addListener([](void*, FeatureSet) {}, nullptr));
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(ids[std::size_t(i)], i);
    manager.removeListener(5);
    manager.removeListener(5);     // no longer registered
    manager.removeListener(40000); // never registered
    manager.removeListener(GuiFeaturesManager::idLimit);
    EXPECT_EQ(manager.addListener([](void*, FeatureSet) {}, nullptr), 5);
    EXPECT_EQ(manager.addListener([](void*, FeatureSet) {}, nullptr), 33);
}

TEST_F(GuiFeaturesManagerTest, ExhaustedIdsGiveTheLimitAndAreNeverCalled)
{
    for (int i = 0; i < 65535; ++i)
        ASSERT_EQ(manager.addListener([](void*, FeatureSet) {}, nullptr), i);
    {
        CountingListener late(manager);
        EXPECT_EQ(late.registrationId(), GuiFeaturesManager::idLimit);
        late.setAllFeaturesWatched(true);
        manager.update(switches({{FeatureDali, GuiFeatures::Enabled}}));
        EXPECT_EQ(late.calls, 0);
    }
    // The failed registration's destructor removed nothing: every id is still taken.
    EXPECT_EQ(manager.addListener([](void*, FeatureSet) {}, nullptr), GuiFeaturesManager::idLimit);
    manager.removeListener(65534);
    EXPECT_EQ(manager.addListener([](void*, FeatureSet) {}, nullptr), 65534);
}

TEST_F(GuiFeaturesManagerTest, ListenerLeavesTheRegistryWithItsDestructor)
{
    std::uint16_t id = 0;
    {
        CountingListener listener(manager);
        id = listener.registrationId();
    }
    EXPECT_EQ(manager.addListener([](void*, FeatureSet) {}, nullptr), id);
}

TEST_F(GuiFeaturesManagerTest, ResetAnswersFalseAndTellsNobody)
{
    UsageTracker::addGuiFeatureUsage(FeatureMidi);
    manager.update(switches({{FeatureDali, GuiFeatures::Enabled}, {FeatureArtNet, 0}}));
    std::vector<std::pair<int, FeatureSet>> calls;
    record(calls, 1);
    manager.reset();
    EXPECT_TRUE(calls.empty());
    for (int i = 0; i < GuiFeatureCount; ++i) {
        EXPECT_FALSE(manager.isFeatureEnabled(i));
        EXPECT_FALSE(manager.isFeatureInUse(i));
        EXPECT_FALSE(manager.isFeatureDisabled(i));
    }
}

TEST_F(GuiFeaturesManagerTest, FeatureNumbersOutsideTheTableAnswerFalse)
{
    manager.update(switches({}));
    for (const int feature : {-1, 50, 51, 1000})
        EXPECT_FALSE(manager.isFeatureEnabled(feature) || manager.isFeatureInUse(feature) ||
                     manager.isFeatureDisabled(feature))
            << feature;
}

ObjectSlot slotOf(std::shared_ptr<Archive::ObjectBase> object)
{
    ObjectSlot slot;
    slot.object = std::move(object);
    return slot;
}

TEST_F(GuiFeaturesManagerTest, SwitchSignalsUpdateOnlyOnAChange)
{
    std::vector<std::pair<int, FeatureSet>> calls;
    record(calls, 1);
    const auto before = std::make_shared<GuiFeatures>(switches({}));
    const auto after = std::make_shared<GuiFeatures>(switches({{FeatureDali, 2}}));

    manager.onGuiFeaturesChanged(Archive::ObjectChangeSignal(
        dbId, 0, 2, slotOf(before), slotOf(std::make_shared<GuiFeatures>(switches({})))));
    EXPECT_TRUE(calls.empty());
    // Removed: no switches to combine, nothing happens.
    manager.onGuiFeaturesChanged(Archive::ObjectChangeSignal(dbId, 0, 2, {}, slotOf(before)));
    EXPECT_TRUE(calls.empty());
    // An object of another class counts as none.
    manager.onGuiFeaturesChanged(Archive::ObjectChangeSignal(
        dbId, 0, 2, slotOf(std::make_shared<GuiFeatureUsage>()), slotOf(before)));
    EXPECT_TRUE(calls.empty());

    manager.onGuiFeaturesChanged(
        Archive::ObjectChangeSignal(dbId, 0, 2, slotOf(after), slotOf(before)));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(manager.isFeatureEnabled(FeatureDali));
}

TEST_F(GuiFeaturesManagerTest, UsageSignalReadsTheProjectsSwitches)
{
    std::vector<std::pair<int, FeatureSet>> calls;
    record(calls, 1);
    auto oldUsage = std::make_shared<GuiFeatureUsage>();
    auto newUsage = std::make_shared<GuiFeatureUsage>();
    newUsage->usedCounts[FeatureMidi] = 1;
    const Archive::ObjectChangeSignal usageChange(dbId, 37, 10, slotOf(newUsage), slotOf(oldUsage));

    // The project has no switches yet: the update is skipped.
    manager.onGuiFeatureUsageChanged(usageChange);
    EXPECT_TRUE(calls.empty());

    edit([] {
        Archive::ObjectId id = GuiFeatures::singletonId;
        Archive::addObject(0, id, Archive::ObjectPtr<GuiFeatures>::create());
    });
    UsageTracker::addGuiFeatureUsage(FeatureMidi);
    // Equal versions change nothing.
    manager.onGuiFeatureUsageChanged(
        Archive::ObjectChangeSignal(dbId, 37, 10, slotOf(oldUsage), slotOf(oldUsage)));
    EXPECT_TRUE(calls.empty());
    manager.onGuiFeatureUsageChanged(usageChange);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(manager.isFeatureInUse(FeatureMidi));
}

TEST_F(GuiFeaturesManagerTest, ActivateReadsTheDefaultDatabase)
{
    manager.activate(); // no switches: nothing
    EXPECT_FALSE(manager.isFeatureEnabled(FeatureStations));
    edit([] {
        Archive::ObjectId id = GuiFeatures::singletonId;
        auto features = Archive::ObjectPtr<GuiFeatures>::create();
        features->setState(FeatureStations, GuiFeatures::Enabled);
        Archive::addObject(0, id, features);
    });
    manager.activate();
    EXPECT_TRUE(manager.isFeatureEnabled(FeatureStations));
}

TEST(GuiFeaturesManagerNoProjectTest, ActivateWithoutADatabaseDoesNothing)
{
    Archive::Database::setDefaultId(-1);
    GuiFeaturesManager manager;
    manager.activate();
    manager.onGuiFeatureUsageChanged(
        Archive::ObjectChangeSignal(-1, 37, 10, slotOf(std::make_shared<GuiFeatureUsage>()), {}));
    EXPECT_FALSE(manager.isFeatureEnabled(FeatureDali));
}

} // namespace
