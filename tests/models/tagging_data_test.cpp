// The tagging index, the display cache's check states and the tagging proxies over real scenes
// and tags of a new project: check states for selections, the order of refresh signals, the
// rows re-read on selection changes, bits beyond the sets, and the proxy roles.
#include "tag_models_test.h"

#include "models/tags/tagging/display_data_cache.h"
#include "models/tags/tagging/tag_set_model.h"
#include "models/tags/tagging/tagging_data.h"
#include "models/tags/tagging/tagging_proxy_model.h"

#include "model/custom_tag_set.h"
#include "model/programming/scene.h"

#include <QSignalSpy>

namespace {

using TagModelTest::TagModelsTest;

class TaggingDataTest : public TagModelsTest
{
protected:
    void SetUp() override
    {
        TagModelsTest::SetUp();
        commit([this] {
            UsageTracker::ensureUsageRecords(project->databaseId());
            setA = addSet<CustomTagSet>("Mood", 1);
            x = addTag(setA, "Calm", 1).id();
            y = addTag(setA, "Busy", 2).id();
            setB = addSet<CustomTagSet>("Daylight", 2);
            z = addTag(setB, "Day", 1).id();
            sceneA = addScene(1, {});
            sceneB = addScene(2, {});
        });
    }

    static Archive::ObjectId addScene(std::uint32_t number, std::vector<std::uint32_t> tags)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setUserObjectId(UserObjectId(number, QString("Scene %1").arg(number)));
        for (const std::uint32_t tag : tags)
            scene->setTag(tag, true);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(48, id, scene);
        UsageTracker::addScene(*scene);
        return id;
    }

    void setTags(Archive::ObjectId scene, std::vector<std::uint32_t> tags)
    {
        edit([&] {
            TaggableObject::Tags bits;
            auto object = Archive::editObject<Scene>(scene);
            object->setTags(bits);
            for (const std::uint32_t tag : tags)
                object->setTag(tag, true);
        });
    }

    void refresh(Tagging::DisplayDataCache& cache, std::initializer_list<Archive::ObjectId> ids)
    {
        bitvector bits(Archive::arrayIdLimit(48));
        for (const Archive::ObjectId id : ids)
            bits.set(id);
        cache.updateObjects(bits);
    }

    Archive::ObjectId setA = 0, setB = 0, x = 0, y = 0, z = 0, sceneA = 0, sceneB = 0;
};

TEST_F(TaggingDataTest, CheckStatesFollowSelectionAndTags)
{
    setTags(sceneA, {x, z});
    setTags(sceneB, {y});
    Tagging::DisplayDataCache cache(48);
    for (const Archive::ObjectId tag : {x, y, z})
        EXPECT_EQ(cache.tagCheckState(tag), Qt::Unchecked);
    EXPECT_EQ(cache.tagSetCheckState(setA), Qt::Unchecked);

    cache.setObjectSelected(sceneA, true);
    cache.setObjectSelected(sceneB, true);
    EXPECT_EQ(cache.tagCheckState(x), Qt::PartiallyChecked);
    EXPECT_EQ(cache.tagCheckState(z), Qt::PartiallyChecked);
    // One tag of the set on A and another on B: every selected scene carries the set.
    EXPECT_EQ(cache.tagSetCheckState(setA), Qt::Checked);
    EXPECT_EQ(cache.tagSetCheckState(setB), Qt::PartiallyChecked);
    EXPECT_EQ(cache.tagSetCheckState(9999), Qt::Unchecked);

    setTags(sceneB, {x, y});
    refresh(cache, {sceneB});
    EXPECT_EQ(cache.tagCheckState(x), Qt::Checked);
    setTags(sceneA, {});
    setTags(sceneB, {});
    refresh(cache, {sceneA, sceneB});
    EXPECT_EQ(cache.tagCheckState(x), Qt::Unchecked);
    EXPECT_EQ(cache.tagNames(sceneA), QString());
}

TEST_F(TaggingDataTest, RefreshSignalsRemovalsBeforeAdditionsAndNothingWhenUnchanged)
{
    setTags(sceneA, {x});
    Tagging::DisplayDataCache cache(48);
    std::vector<std::pair<bool, Tagging::TagInstance>> events;
    QObject::connect(&cache.data(), &Tagging::Data::tagAdded, [&](Tagging::TagInstance tag) {
        events.push_back({true, tag});
    });
    QObject::connect(&cache.data(), &Tagging::Data::tagRemoved, [&](Tagging::TagInstance tag) {
        events.push_back({false, tag});
    });
    refresh(cache, {sceneA, sceneB});
    EXPECT_TRUE(events.empty());

    setTags(sceneA, {y});
    refresh(cache, {sceneA});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].first);
    EXPECT_EQ(events[0].second.tagId, x);
    EXPECT_TRUE(events[1].first);
    EXPECT_EQ(events[1].second.tagId, y);
    EXPECT_EQ(cache.tagNames(sceneA), QString("Busy"));
}

TEST_F(TaggingDataTest, SettingTheCurrentValuesEmitsNothing)
{
    Tagging::DisplayDataCache cache(48);
    QSignalSpy selection(&cache, &Tagging::DisplayDataCache::objectSelectionChanged);
    QSignalSpy hover(&cache, &Tagging::DisplayDataCache::hoveredTagChanged);
    cache.setObjectSelected(sceneA, false);
    cache.setHoveredTag(Archive::INVALID_OBJECT);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(hover.count(), 0);
    // Ids beyond the selection's width are ignored, never written.
    cache.setObjectSelected(Archive::arrayIdLimit(48) + 3, true);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(cache.selectedObjects().size(), Archive::arrayIdLimit(48));
}

TEST_F(TaggingDataTest, TagBitsBeyondTheTagArrayAreIgnored)
{
    const std::uint32_t beyond = Archive::arrayIdLimit(47) + 5;
    setTags(sceneA, {x, beyond});
    Tagging::DisplayDataCache cache(48);
    const bitvector tags = cache.data().tagsForObject(sceneA);
    EXPECT_EQ(tags.size(), Archive::arrayIdLimit(47));
    EXPECT_EQ(tags.count(), 1u);
    cache.setObjectSelected(sceneA, true);
    EXPECT_EQ(cache.tagCheckState(x), Qt::Checked);
    EXPECT_EQ(cache.tagCheckState(beyond), Qt::Unchecked);
}

TEST_F(TaggingDataTest, ProxyRolesAndSelectionRepaintsEveryTagRow)
{
    setTags(sceneA, {x});
    setTags(sceneB, {y});
    Tagging::DisplayDataCache cache(48);
    Tagging::TagSetModel tagSets(&cache, model);
    TaggingProxyModel* proxy = tagSets.proxyModel();
    QAbstractItemModelTester modelTester(proxy,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(tagSets.isEmpty());
    EXPECT_EQ(proxy->data(QModelIndex(), TaggingProxyModel::KindRole).toInt(), -1);

    const QModelIndex daylight = proxy->index(0, 0);
    ASSERT_EQ(daylight.data().toString(), QString("Daylight"));
    const QModelIndex mood = proxy->index(1, 0);
    EXPECT_EQ(mood.data(TaggingProxyModel::KindRole).toInt(), 46);
    const QModelIndex calm = proxy->index(0, 0, mood);
    const QModelIndex busy = proxy->index(1, 0, mood);
    ASSERT_EQ(calm.data().toString(), QString("Calm"));
    EXPECT_EQ(calm.data(TaggingProxyModel::KindRole).toInt(), 47);
    EXPECT_TRUE(calm.data(TaggingProxyModel::TagNamesRole).toString().isNull());
    EXPECT_EQ(calm.data(TaggingProxyModel::CheckStateRole).userType(),
              qMetaTypeId<Qt::CheckState>());

    cache.setObjectSelected(sceneA, true);
    EXPECT_EQ(calm.data(TaggingProxyModel::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);

    // Selecting B, which carries only Busy, turns Calm partial: its row must be re-read too.
    std::vector<QModelIndex> changed;
    QObject::connect(proxy, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& first, const QModelIndex& last) {
                         for (int row = first.row(); row <= last.row(); ++row)
                             changed.push_back(first.sibling(row, 0));
                     });
    cache.setObjectSelected(sceneB, true);
    EXPECT_NE(std::find(changed.begin(), changed.end(), calm), changed.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), daylight), changed.end());
    EXPECT_EQ(calm.data(TaggingProxyModel::CheckStateRole).value<Qt::CheckState>(),
              Qt::PartiallyChecked);

    changed.clear();
    cache.setHoveredTag(busy.data(TagModel::ObjectIdRole).toUInt());
    EXPECT_EQ(changed, std::vector<QModelIndex>{busy});
    EXPECT_TRUE(busy.data(TaggingProxyModel::HighlightRole).toBool());
    EXPECT_FALSE(calm.data(TaggingProxyModel::HighlightRole).toBool());
}

} // namespace
