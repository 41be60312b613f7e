#include "sends_recording_comms.h"

#include "touch/base/active_tag_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
#include "touch/base/project_data.h"
#include "touch/models/tag.h"
#include "touch/models/tag_object_model.h"
#include "touch/models/tag_set_object_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Touch::TagObjectModel;
using Touch::TagSetObjectModel;

namespace {

Touch::TagSetEntry tagSetEntry(Touch::TagSetId id, std::uint32_t sortNumber,
                               std::vector<Touch::TagEntry> tags = {})
{
    Touch::TagSetEntry entry;
    entry.id = id;
    entry.name = QString("Set %1").arg(id);
    entry.userNumber = std::int32_t(sortNumber);
    entry.colour = 0x80102030u;
    entry.manualOverrideAllowed = true;
    entry.tags = std::move(tags);
    return entry;
}

// Two tag sets as the touch project loader fills them: Seasons (3) with Summer and Winter,
// Days (8) with Workday.
struct TagModels
{
    TagModels()
    {
        activeTags->setCommsInterface(comms);
        const std::vector<Touch::TagSetEntry> sets = {
            tagSetEntry(3, 1, {{30, "Summer", 2}, {31, "Winter", 1}}),
            tagSetEntry(8, 0, {{80, "Workday", 0}})};
        tagSets.reset(sets);
        for (const auto& set : sets) {
            activeTags->addTagSet(set.id);
            for (const auto& tag : set.tags) {
                parents->setParent(set.id, tag.id);
                tags.addTag(tag);
            }
        }
    }

    Touch::Tag* tagAt(int row) const
    {
        return tags.index(row).data(TagObjectModel::TagRole).value<Touch::Tag*>();
    }

    std::shared_ptr<SendsRecordingComms> comms = std::make_shared<SendsRecordingComms>();
    std::shared_ptr<Touch::ParentTagSetLookup> parents =
        std::make_shared<Touch::ParentTagSetLookup>();
    std::shared_ptr<Touch::ActiveTagLookup> activeTags =
        std::make_shared<Touch::ActiveTagLookup>(parents);
    TagObjectModel tags{parents, activeTags};
    TagSetObjectModel tagSets{activeTags};
    QAbstractItemModelTester tagsTester{&tags,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester setsTester{&tagSets,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST(TouchTagSetObjectModel, SortsBySortNumberAsUnsigned)
{
    auto active = std::make_shared<Touch::ActiveTagLookup>(nullptr);
    TagSetObjectModel model(active);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.highestTagSetId(), Touch::noId);
    model.reset({tagSetEntry(1, 5), tagSetEntry(2, 0xFFFFFFFFu), tagSetEntry(7, 2)});
    ASSERT_EQ(model.rowCount(), 3);
    std::vector<unsigned> sortNumbers;
    for (int row = 0; row < 3; ++row)
        sortNumbers.push_back(
            model.index(row).data(TagSetObjectModel::TagSetRole).value<Touch::TagSet>().sortNumber);
    EXPECT_EQ(sortNumbers, (std::vector<unsigned>{2, 5, 0xFFFFFFFFu}));
    EXPECT_EQ(model.index(0).data(TagSetObjectModel::TagSetIdRole).toUInt(), 7u);
    EXPECT_EQ(model.highestTagSetId(), 7u);
    EXPECT_EQ(model.tagSetName(2), "Set 2");
}

TEST(TouchTagSetObjectModel, RolesAndNeutralAnswers)
{
    TagModels m;
    const QModelIndex first = m.tagSets.index(0);
    EXPECT_EQ(first.data().toString(), "Set 8");
    EXPECT_FALSE(first.data(256).isValid());
    EXPECT_FALSE(first.data(263).isValid());
    EXPECT_EQ(first.data(TagSetObjectModel::ActiveTagIdRole).toUInt(), Touch::noId);
    const QColor colour = first.data(TagSetObjectModel::ColourRole).value<QColor>();
    EXPECT_EQ(colour, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(colour.alpha(), 255);
    EXPECT_TRUE(first.data(TagSetObjectModel::FlagRole).toBool());
    EXPECT_FALSE(m.tagSets.data(m.tags.index(0), 0).isValid()) << "another model's index";
    EXPECT_FALSE(m.tagSets.data(m.tagSets.index(0).sibling(2, 0), 0).isValid());
    EXPECT_FALSE(m.tagSets.data(QModelIndex(), 0).isValid());

    EXPECT_EQ(m.tagSets.tagSetName(99), "");
    EXPECT_FALSE(m.tagSets.tagSetColour(99).isValid());
    EXPECT_EQ(m.tagSets.tagSetColour(Touch::noId).alpha(), 255);
    EXPECT_EQ(m.tagSets.highestTagSetId(), 8u);
}

TEST(TouchTagSetObjectModel, ExcludedBitsHideOnlyTheirSets)
{
    auto active = std::make_shared<Touch::ActiveTagLookup>(nullptr);
    TagSetObjectModel model(active);
    model.reset({tagSetEntry(4, 0), tagSetEntry(2, 1), tagSetEntry(40, 2)});
    model.setExcludedTagSets(Zelkor::makeBitvector(8, 4));
    const auto shown = [&](int row) {
        return model.index(row).data(TagSetObjectModel::NotExcludedRole).toBool();
    };
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2)) << "an id beyond the bit count is shown";
    model.clear();
    model.reset({tagSetEntry(4, 0)});
    EXPECT_TRUE(shown(0)) << "clear drops the excluded sets";
}

TEST(TouchTagObjectModel, RowsInInsertionOrderWithRoles)
{
    TagModels m;
    ASSERT_EQ(m.tags.rowCount(), 3);
    const QModelIndex summer = m.tags.index(0);
    EXPECT_EQ(summer.data().toString(), "Summer");
    EXPECT_EQ(summer.data(TagObjectModel::TagIdRole).toUInt(), 30u);
    EXPECT_EQ(summer.data(TagObjectModel::TagSetRole).toUInt(), 3u);
    EXPECT_EQ(summer.data(TagObjectModel::SortNumberRole).toUInt(), 2u);
    EXPECT_EQ(m.tagAt(0)->name(), "Summer");
    EXPECT_FALSE(summer.data(260).isValid());
    EXPECT_EQ(m.tags.tagSetId(80), 8u);
    EXPECT_EQ(m.tags.tagName(31), "Winter");
}

TEST(TouchTagObjectModel, UnknownIdsAnswerNeutrally)
{
    TagModels m;
    for (Touch::TagId id : {Touch::TagId(5), Touch::noId}) {
        EXPECT_EQ(m.tags.tagName(id), "");
        EXPECT_EQ(m.tags.tagSetId(id), Touch::noId);
        EXPECT_FALSE(m.tags.isTagActive(id));
        m.tags.activateTag(id);
    }
    EXPECT_TRUE(m.comms->sent.isEmpty());
}

TEST(TouchTagObjectModel, SameIdTwiceGivesTwoRowsLookupsFindTheFirst)
{
    auto parents = std::make_shared<Touch::ParentTagSetLookup>();
    auto active = std::make_shared<Touch::ActiveTagLookup>(parents);
    TagObjectModel model(parents, active);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    parents->setParent(1, 10);
    active->addTagSet(1);
    model.addTag({10, "First", 0});
    model.addTag({10, "Second", 1});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.tagName(10), "First");
    active->activateTag(10);
    EXPECT_TRUE(model.isTagActive(10));
    EXPECT_TRUE(model.index(0).data(TagObjectModel::TagRole).value<Touch::Tag*>()->isActive());
    EXPECT_FALSE(model.index(1).data(TagObjectModel::TagRole).value<Touch::Tag*>()->isActive());
}

TEST(TouchTagModels, ControllerReportDeactivatesBeforeActivating)
{
    TagModels m;
    emit m.comms->tagActivated(30);
    ASSERT_TRUE(m.tags.isTagActive(30));

    QStringList order;
    QObject::connect(m.tagAt(0), &Touch::Tag::activeChanged,
                     [&] { order << QString("Summer %1").arg(m.tagAt(0)->isActive()); });
    QObject::connect(m.tagAt(1), &Touch::Tag::activeChanged,
                     [&] { order << QString("Winter %1").arg(m.tagAt(1)->isActive()); });
    QSignalSpy changed(&m.tagSets, &QAbstractItemModel::dataChanged);
    emit m.comms->tagActivated(31);
    EXPECT_EQ(order, (QStringList{"Summer 0", "Winter 1"}));
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex row = changed.at(0).at(0).toModelIndex();
    EXPECT_EQ(row.row(), 1) << "Seasons sorts after Days";
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), row);
    EXPECT_EQ(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{259});
    EXPECT_EQ(row.data(TagSetObjectModel::ActiveTagIdRole).toUInt(), 31u);
    EXPECT_TRUE(m.comms->sent.isEmpty()) << "a report is not sent back";
}

// Tag objects are made when first asked for, with the state the tag has by then.
TEST(TouchTagModels, TagsAskedForLaterShowTheirSetsActiveTag)
{
    TagModels m;
    emit m.comms->tagActivated(30);
    emit m.comms->tagActivated(31);
    EXPECT_FALSE(m.tagAt(0)->isActive());
    EXPECT_TRUE(m.tagAt(1)->isActive());
    EXPECT_FALSE(m.tagAt(2)->isActive());
    EXPECT_EQ(m.tagAt(1), m.tagAt(1)) << "made once and kept";
    m.tags.addTag({81, "Weekend", 1});
    m.parents->setParent(8, 81);
    emit m.comms->tagActivated(81);
    EXPECT_TRUE(m.tags.isTagActive(81)) << "a tag added after a lookup is found";
    EXPECT_TRUE(m.tagAt(3)->isActive());
    EXPECT_EQ(m.tags.tagName(80), "Workday");
}

TEST(TouchTagModels, ActivationGoesThroughTheLookupOnce)
{
    TagModels m;
    m.tagAt(2)->activate();
    EXPECT_TRUE(m.tags.isTagActive(80));
    m.tags.activateTag(80);
    m.tagAt(2)->activate();
    EXPECT_EQ(m.comms->sent, QStringList{"tag 80"});
}

// The loader's form: every set's tags in one insertion, each still asking the lookup to activate.
TEST(TouchTagModels, AddTagsIsOneInsertionInSetOrder)
{
    auto parents = std::make_shared<Touch::ParentTagSetLookup>();
    auto activeTags = std::make_shared<Touch::ActiveTagLookup>(parents);
    auto comms = std::make_shared<SendsRecordingComms>();
    activeTags->setCommsInterface(comms);
    TagObjectModel tags{parents, activeTags};
    QAbstractItemModelTester tester{&tags, QAbstractItemModelTester::FailureReportingMode::Fatal};
    const std::vector<Touch::TagSetEntry> sets = {
        tagSetEntry(3, 1, {{30, "Summer", 2}, {31, "Winter", 1}}), tagSetEntry(5, 2, {}),
        tagSetEntry(8, 0, {{80, "Workday", 0}})};
    for (const auto& set : sets) {
        activeTags->addTagSet(set.id);
        for (const auto& tag : set.tags)
            parents->setParent(set.id, tag.id);
    }
    QSignalSpy inserted(&tags, &QAbstractItemModel::rowsInserted);
    tags.addTags(sets);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 2);
    EXPECT_EQ(tags.index(2).data(TagObjectModel::TagIdRole).toUInt(), 80u);
    EXPECT_EQ(tags.tagSetId(31), 3u);
    tags.addTags({tagSetEntry(9, 3, {})});
    EXPECT_EQ(inserted.count(), 1) << "nothing to add announces nothing";

    tags.index(1).data(TagObjectModel::TagRole).value<Touch::Tag*>()->activate();
    EXPECT_TRUE(tags.isTagActive(31));
    EXPECT_EQ(comms->sent, QStringList{"tag 31"});
}

TEST(TouchTagModels, ClearEmptiesBothModels)
{
    TagModels m;
    m.tagSets.clear();
    m.tags.clear();
    EXPECT_EQ(m.tags.rowCount(), 0);
    EXPECT_EQ(m.tagSets.rowCount(), 0);
    EXPECT_EQ(m.tags.tagName(30), "");
    EXPECT_EQ(m.tagSets.highestTagSetId(), Touch::noId);
    emit m.comms->tagActivated(30);
}

TEST(TouchTagModelsDeathTest, LookupsAreRequired)
{
    auto parents = std::make_shared<Touch::ParentTagSetLookup>();
    auto active = std::make_shared<Touch::ActiveTagLookup>(parents);
    EXPECT_DEATH(TagObjectModel(nullptr, nullptr),
                 "Assert: 'activeTagLookup' is FALSE.*touch/models/tag_object_model");
    EXPECT_DEATH(TagObjectModel(nullptr, active),
                 "Assert: 'tagSetLookup' is FALSE.*touch/models/tag_object_model");
    EXPECT_DEATH(TagSetObjectModel(nullptr),
                 "Assert: 'activeTagLookup' is FALSE.*touch/models/tag_set_object_model");
}
