#include "station_models_fixture.h"

#include "touch/qml_group_object_model.h"
#include "touch/qml_group_sort_filter_model.h"
#include "touch/qml_scene.h"
#include "touch/qml_scene_filter_model.h"
#include "touch/qml_scene_object_model.h"
#include "touch/qml_space_group_model.h"
#include "touch/qml_space_object_model.h"
#include "touch/qml_space_sort_filter_model.h"
#include "touch/qml_tag.h"
#include "touch/qml_tag_filter_model.h"
#include "touch/qml_tag_object_model.h"
#include "touch/qml_tag_set_filter_model.h"
#include "touch/qml_tag_set_object_model.h"

#include "touch/models/tag.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace V1 = Touch::V1;
using Tester = QAbstractItemModelTester;
using Mode = V1::QmlSpaceSortFilterModel::TemplatelessPageFilter;

namespace {

QStringList column(const QAbstractItemModel& model, int role = Qt::DisplayRole)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data(role).toString();
    return out;
}

// Counts the filter's row checks, to see whether a setter re-filtered.
class CountingSpaceFilter : public V1::QmlSpaceSortFilterModel
{
public:
    mutable int checks = 0;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        ++checks;
        return V1::QmlSpaceSortFilterModel::filterAcceptsRow(row, parent);
    }
};

struct Wrapped : StationModels
{
    V1::QmlSpaceObjectModel spaceModel{&spaces};
    V1::QmlGroupObjectModel groupModel{&groups};
    V1::QmlSceneObjectModel sceneModel{&scenes};
    V1::QmlTagObjectModel tagModel{&tags};
    V1::QmlTagSetObjectModel tagSetModel{&tagSets};
};

} // namespace

TEST(TouchQmlSpaceSortFilterModel, ParentDescendantsAndTemplates)
{
    Wrapped m;
    V1::QmlSpaceSortFilterModel filter;
    Tester tester(&filter, Tester::FailureReportingMode::Fatal);
    filter.setSourceModel(&m.spaceModel);
    EXPECT_EQ(filter.count(), 0);
    filter.setParentSpaceId(1);
    EXPECT_EQ(column(filter), QStringList({"Hall", "Office", "Meeting", "Store"}));
    filter.setIncludeAllDescendants(false);
    EXPECT_EQ(column(filter), QStringList({"Hall", "Office", "Store"}));
    filter.setIncludeParent(true);
    EXPECT_EQ(column(filter), QStringList({"Building", "Hall", "Office", "Store"}));
    filter.setIncludeAllDescendants(true);
    filter.setTemplatelessPageFilterMode(Mode::HideTemplatelessSpaces);
    EXPECT_EQ(column(filter), QStringList({"Building", "Hall", "Meeting"}));
    filter.setTemplatelessPageFilterMode(Mode::ShowTemplatelessParentsOfChildrenWithTemplatePage);
    EXPECT_EQ(column(filter), QStringList({"Building", "Hall", "Office", "Meeting"}));
    filter.setSpaceIdsWithGroupTemplatePage({5});
    EXPECT_EQ(column(filter), QStringList({"Building", "Hall", "Office", "Meeting", "Store"}));
    filter.setParentSpaceId(77);
    EXPECT_EQ(filter.count(), 0);
}

TEST(TouchQmlSpaceSortFilterModel, TemplatedGrandchildrenAndCyclesAnswer)
{
    using T = Touch::PageTemplateType;
    Touch::SpaceObjectModel spaces;
    spaces.addSpace(1, StationModels::space(1, "Root", {2}), Touch::noId, {});
    spaces.addSpace(2, StationModels::space(2, "Wing", {3}), 1, {});
    spaces.addSpace(3, StationModels::space(3, "Floor", {4}), 2, {});
    spaces.addSpace(4, StationModels::space(4, "Room"), 3,
                    StationModels::templates({T::SceneRecall}));
    // 6 and 7 name each other as children.
    spaces.addSpace(6, StationModels::space(6, "Loop A", {7}), Touch::noId, {});
    spaces.addSpace(7, StationModels::space(7, "Loop B", {6}), 6, {});
    V1::QmlSpaceObjectModel wrapper(&spaces);
    V1::QmlSpaceSortFilterModel filter;
    filter.setSourceModel(&wrapper);
    filter.setTemplatelessPageFilterMode(Mode::ShowTemplatelessParentsOfChildrenWithTemplatePage);
    filter.setParentSpaceId(1);
    EXPECT_EQ(column(filter), QStringList({"Wing", "Floor", "Room"}));
    filter.setParentSpaceId(6);
    EXPECT_EQ(filter.count(), 0);
    filter.setTemplatelessPageFilterMode(Mode::ShowTemplatelessSpaces);
    EXPECT_EQ(column(filter), QStringList({"Loop A", "Loop B"}));
}

TEST(TouchQmlSpaceSortFilterModel, AnEqualSetterDoesNotRefilter)
{
    Wrapped m;
    CountingSpaceFilter filter;
    filter.setSourceModel(&m.spaceModel);
    filter.setParentSpaceId(1);
    filter.setSpaceIdsWithGroupTemplatePage({2, 4});
    const int checks = filter.checks;
    filter.setSpaceIdsWithGroupTemplatePage({2, 4});
    filter.setParentSpaceId(1);
    filter.setIncludeAllDescendants(true);
    EXPECT_EQ(filter.checks, checks);
    filter.setSpaceIdsWithGroupTemplatePage({4, 2});
    EXPECT_GT(filter.checks, checks);
}

TEST(TouchQmlSpaceSortFilterModel, AnyOtherSourceRejectsEveryRow)
{
    StationModels m;
    V1::QmlSpaceSortFilterModel filter;
    filter.setSourceModel(&m.spaces);
    filter.setParentSpaceId(1);
    EXPECT_EQ(filter.count(), 0);
    V1::QmlGroupSortFilterModel groups;
    groups.setSourceModel(&m.groups);
    groups.setParentSpaceId(2);
    EXPECT_EQ(groups.count(), 0);
}

TEST(TouchQmlGroupSortFilterModel, GroupsOfASpaceByUserNumber)
{
    Wrapped m;
    V1::QmlGroupSortFilterModel filter;
    Tester tester(&filter, Tester::FailureReportingMode::Fatal);
    filter.setSourceModel(&m.groupModel);
    filter.setParentSpaceId(2);
    EXPECT_EQ(column(filter), QStringList({"Wash"}));
    filter.setTemplatelessPagesVisible(true);
    EXPECT_EQ(column(filter), QStringList({"Spots", "Wash"}));
    V1::QmlGroupSortFilterModel direct(&m.groupModel, 4, nullptr);
    EXPECT_EQ(column(direct), QStringList({"Desk"}));
}

TEST(TouchQmlSceneFilterModel, NumberedScenesFirstAndTheOffSceneLast)
{
    Wrapped m;
    V1::QmlSceneFilterModel filter;
    Tester tester(&filter, Tester::FailureReportingMode::Fatal);
    filter.setSourceModel(&m.sceneModel);
    EXPECT_EQ(filter.count(), 0);
    EXPECT_FALSE(filter.offScene().isValid());
    filter.setSpaceId(2);
    EXPECT_EQ(column(filter, 259), QStringList({"1", "3", "0"}));
    filter.setOffVisible(false);
    EXPECT_EQ(column(filter, 259), QStringList({"1", "3"}));
    auto* off = filter.offScene().value<V1::QmlScene*>();
    ASSERT_TRUE(off);
    EXPECT_EQ(off->number(), 0);
    EXPECT_EQ(filter.property("count").toInt(), 2);

    QSignalSpy changed(&filter, &V1::QmlSceneFilterModel::modelChanged);
    m.scenes.addScene(30, {2, "Dim"}, 2);
    EXPECT_EQ(column(filter, 259), QStringList({"1", "2", "3"}));
    EXPECT_GE(changed.count(), 1);
    m.scenes.setScenes({});
    EXPECT_EQ(filter.count(), 0);
}

TEST(TouchQmlTagFilterModels, TagsOfASetAndListedSetsInSourceOrder)
{
    Wrapped m;
    V1::QmlTagFilterModel tags;
    Tester tagTester(&tags, Tester::FailureReportingMode::Fatal);
    tags.setSourceModel(&m.tagModel);
    EXPECT_EQ(tags.count(), 0);
    tags.setTagSetId(3);
    EXPECT_EQ(column(tags), QStringList({"Winter", "Summer"}));

    auto active = std::make_shared<Touch::ActiveTagLookup>(nullptr);
    Touch::TagSetObjectModel sets(active);
    sets.reset({StationModels::tagSet(1, "Zeta", 0, {}), StationModels::tagSet(2, "Alpha", 1, {}),
                StationModels::tagSet(4, "Beta", 2, {})});
    V1::QmlTagSetObjectModel wrapper(&sets);
    V1::QmlTagSetFilterModel listed;
    Tester setTester(&listed, Tester::FailureReportingMode::Fatal);
    listed.setSourceModel(&wrapper);
    EXPECT_EQ(column(listed), QStringList({"Zeta", "Alpha", "Beta"}));
    bitvector hidden;
    hidden.resize(8);
    hidden.set(2);
    sets.setExcludedTagSets(hidden);
    auto locked = StationModels::tagSet(4, "Beta", 2, {});
    locked.manualOverrideAllowed = false;
    sets.reset({StationModels::tagSet(1, "Zeta", 0, {}), StationModels::tagSet(2, "Alpha", 1, {}),
                locked});
    EXPECT_EQ(column(listed), QStringList({"Zeta"}));
    sets.clear();
    EXPECT_EQ(listed.count(), 0);
}

TEST(TouchQmlSpaceGroupModel, EachSpaceThenItsGroups)
{
    Wrapped m;
    V1::QmlSpaceSortFilterModel spaces;
    spaces.setSourceModel(&m.spaceModel);
    spaces.setParentSpaceId(1);
    spaces.setIncludeParent(true);
    V1::QmlSpaceGroupModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.setRootSpaceId(1);
    model.setTemplatelessPagesVisible(true);
    model.setSpaceSortFilterModel(&spaces);
    EXPECT_EQ(model.count(), 0);
    QSignalSpy changed(&model, &V1::QmlSpaceGroupModel::modelChanged);
    model.setGroupProxyModel(&m.groupModel);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(column(model, 260), QStringList({"Building", "Hall", "Spots", "Wash", "Office",
                                               "Meeting", "Desk", "Store"}));
    EXPECT_EQ(column(model, 269),
              QStringList({"true", "true", "false", "false", "true", "true", "false", "true"}));
    const QModelIndex wash = model.index(3, 0);
    EXPECT_EQ(wash.data(257).toUInt(), 10u);
    EXPECT_EQ(wash.data(263).value<QColor>(), QColor(0xFF0000));
    EXPECT_TRUE(wash.data(268).toBool());
    EXPECT_FALSE(wash.data(259).isValid());
    EXPECT_FALSE(wash.data(261).isValid());
    EXPECT_EQ(model.index(1, 0).data(257).toUInt(), 2u);
    EXPECT_EQ(model.roleNames().value(269), "isSpace");

    model.setTemplatelessPagesVisible(false);
    EXPECT_EQ(column(model, 260), QStringList({"Building", "Hall", "Wash", "Meeting", "Desk"}));
    model.setIncludeParent(false);
    EXPECT_EQ(column(model, 260), QStringList({"Hall", "Wash", "Meeting", "Desk"}));
    model.setGroupsVisible(false);
    EXPECT_EQ(column(model, 260), QStringList({"Hall", "Meeting"}));

    // A snapshot: a new space shows only after a property changes.
    m.spaces.addSpace(6, StationModels::space(6, "Annex"), 1,
                      StationModels::templates({Touch::PageTemplateType::SceneRecall}));
    EXPECT_EQ(model.count(), 2);
    model.setGroupsVisible(true);
    EXPECT_EQ(model.count(), 4);
}

TEST(TouchQmlSpaceGroupModel, NoSpaceRowsListTheRootsGroupsAndGoneModelsAnswerNothing)
{
    Wrapped m;
    V1::QmlSpaceSortFilterModel spaces;
    spaces.setSourceModel(&m.spaceModel);
    auto groupProxy = std::make_unique<V1::QmlGroupObjectModel>(&m.groups);
    V1::QmlSpaceGroupModel model;
    model.setSpaceSortFilterModel(&spaces);
    model.setGroupProxyModel(groupProxy.get());
    EXPECT_EQ(model.count(), 0);
    model.setRootSpaceId(2);
    EXPECT_EQ(column(model, 260), QStringList({"Wash"}));
    model.setTemplatelessPagesVisible(true);
    EXPECT_EQ(column(model, 260), QStringList({"Spots", "Wash"}));
    groupProxy.reset();
    EXPECT_EQ(model.groupProxyModel(), nullptr);
    EXPECT_FALSE(model.index(0, 0).data(260).isValid());
    model.setRootSpaceId(4);
    EXPECT_EQ(model.count(), 2);
}

TEST(TouchQmlFilterModels, ASourceDestroyedWhileShownLeavesEmptyLists)
{
    StationModels m;
    auto sceneModel = std::make_unique<V1::QmlSceneObjectModel>(&m.scenes);
    auto spaceModel = std::make_unique<V1::QmlSpaceObjectModel>(&m.spaces);
    V1::QmlSceneFilterModel scenes;
    Tester sceneTester(&scenes, Tester::FailureReportingMode::Fatal);
    scenes.setSourceModel(sceneModel.get());
    scenes.setSpaceId(2);
    V1::QmlSpaceSortFilterModel spaces;
    Tester spaceTester(&spaces, Tester::FailureReportingMode::Fatal);
    spaces.setSourceModel(spaceModel.get());
    spaces.setParentSpaceId(1);
    ASSERT_EQ(scenes.count(), 3);
    ASSERT_EQ(spaces.count(), 4);
    sceneModel.reset();
    spaceModel.reset();
    EXPECT_EQ(scenes.count(), 0);
    EXPECT_FALSE(scenes.offScene().isValid());
    EXPECT_EQ(spaces.count(), 0);
    spaces.setIncludeParent(true);
    EXPECT_EQ(spaces.count(), 0);

    // The wrapper outlives its own source.
    auto tags = std::make_unique<Touch::TagObjectModel>(m.parents, m.activeTags);
    tags->addTag({40, "Lone", 0});
    V1::QmlTagObjectModel wrapper(tags.get());
    V1::QmlTagFilterModel filter;
    filter.setSourceModel(&wrapper);
    filter.setTagSetId(int(Touch::noId - 1));
    auto* lone = wrapper.getTagObject(40).value<V1::QmlTag*>();
    tags.reset();
    EXPECT_EQ(wrapper.rowCount(), 0);
    EXPECT_EQ(filter.count(), 0);
    ASSERT_TRUE(lone);
    EXPECT_FALSE(lone->active());
    lone->activate();
}
