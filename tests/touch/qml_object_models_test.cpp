#include "station_models_fixture.h"

#include "touch/qml_group_object_model.h"
#include "touch/qml_scene_object_model.h"
#include "touch/qml_space_object_model.h"
#include "touch/qml_tag_object_model.h"
#include "touch/qml_tag_set_object_model.h"

#include "touch/models/tag.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStringListModel>

#include <gtest/gtest.h>

namespace V1 = Touch::V1;
using Tester = QAbstractItemModelTester;

namespace {

QHash<int, QByteArray> defaultsWith(std::initializer_list<std::pair<int, QByteArray>> added)
{
    QHash<int, QByteArray> roles = QStringListModel().QAbstractItemModel::roleNames();
    for (const auto& [role, name] : added)
        roles.insert(role, name);
    return roles;
}

} // namespace

TEST(TouchQmlObjectModels, RoleNamesAreTheWrappersOwn)
{
    StationModels m;
    EXPECT_EQ(V1::QmlSpaceObjectModel(&m.spaces).roleNames(),
              defaultsWith({{257, "spaceId"},
                            {258, "userNumber"},
                            {259, "sortNumber"},
                            {260, "name"},
                            {261, "childSpaces"},
                            {262, "sceneIds"},
                            {263, "colour"},
                            {264, "sceneRecallAvailable"},
                            {265, "intensityMasterAvailable"},
                            {266, "intensityOverrideAvailable"},
                            {267, "colourTemperatureOverrideAvailable"},
                            {268, "colourOverrideAvailable"}}));
    EXPECT_EQ(V1::QmlGroupObjectModel(&m.groups).roleNames(),
              defaultsWith({{257, "groupId"},
                            {258, "userNumber"},
                            {259, "name"},
                            {260, "colour"},
                            {261, "intensityOverrideAvailable"},
                            {262, "colourTemperatureOverrideAvailable"},
                            {263, "colourOverrideAvailable"}}));
    EXPECT_EQ(V1::QmlSceneObjectModel(&m.scenes).roleNames(),
              defaultsWith({{257, "scene"}, {258, "name"}, {259, "number"}}));
    EXPECT_EQ(V1::QmlTagObjectModel(&m.tags).roleNames(),
              defaultsWith({{256, "tagId"}, {257, "tag"}, {258, "tagSet"}}));
    EXPECT_EQ(
        V1::QmlTagSetObjectModel(&m.tagSets).roleNames(),
        defaultsWith({{257, "tagSetId"}, {258, "tagSet"}, {259, "activeTagId"}, {260, "colour"}}));
}

TEST(TouchQmlObjectModels, LookupsFindHeldIdsOnly)
{
    StationModels m;
    V1::QmlSpaceObjectModel spaces(&m.spaces);
    V1::QmlGroupObjectModel groups(&m.groups);
    EXPECT_EQ(spaces.count(), 5);
    EXPECT_EQ(spaces.getSpaceObject(4).value<V1::QmlSpace*>()->name(), "Meeting");
    EXPECT_FALSE(spaces.getSpaceObject(99).isValid());
    EXPECT_FALSE(spaces.getSpaceObject(uint(-1)).isValid());
    EXPECT_EQ(groups.getGroup(10).value<V1::QmlGroup*>()->name(), "Wash");
    EXPECT_FALSE(groups.getGroup(13).isValid());
    EXPECT_EQ(groups.groupIdsInSpace(2), (std::vector<int>{10, 11}));
    EXPECT_TRUE(groups.groupIdsInSpace(-1).empty());
    QList<int> templated = groups.getSpaceIdsWithGroupTemplatePage();
    std::sort(templated.begin(), templated.end());
    EXPECT_EQ(templated, QList<int>({2, 4}));

    // Indexes are built once: later groups show as rows but not in the lookups.
    m.groups.addGroup(13, {9, "Late", 0}, 5, {});
    EXPECT_EQ(groups.rowCount(), 4);
    EXPECT_FALSE(groups.getGroup(13).isValid());

    Touch::GroupObjectModel bare;
    bare.addGroup(1, {1, "A", 0}, 2, {});
    EXPECT_TRUE(V1::QmlGroupObjectModel(&bare).getSpaceIdsWithGroupTemplatePage().isEmpty());
    Touch::GroupObjectModel twoInOne;
    twoInOne.addGroup(1, {1, "A", 0}, 2,
                      StationModels::templates({Touch::PageTemplateType::IntensityOverride}));
    twoInOne.addGroup(2, {2, "B", 0}, 2,
                      StationModels::templates({Touch::PageTemplateType::ColourOverride}));
    EXPECT_EQ(V1::QmlGroupObjectModel(&twoInOne).getSpaceIdsWithGroupTemplatePage(),
              QList<int>({2}));
}

TEST(TouchQmlObjectModels, TheSourceStaysAndWritesReachTheComms)
{
    StationModels m;
    V1::QmlSpaceObjectModel spaces(&m.spaces);
    QStringListModel other;
    spaces.setSourceModel(&other);
    EXPECT_EQ(spaces.sourceModel(), &m.spaces);
    spaces.getSpaceObject(2).value<V1::QmlSpace*>()->setIntensityMaster(0.25);
    EXPECT_EQ(m.comms->sent, QStringList({"space 2 master 0.25"}));
}

TEST(TouchQmlObjectModels, ScenesRebuildAroundEveryChangeAsAReset)
{
    StationModels m;
    V1::QmlSceneObjectModel scenes(&m.scenes);
    Tester tester(&scenes, Tester::FailureReportingMode::Fatal);
    QStringList order;
    QObject::connect(&scenes, &QAbstractItemModel::modelAboutToBeReset,
                     [&] { order << "aboutToReset"; });
    QObject::connect(&scenes, &QAbstractItemModel::modelReset, [&] { order << "reset"; });
    QObject::connect(&scenes, &QAbstractItemModel::rowsAboutToBeInserted,
                     [&] { order << "aboutToInsert"; });
    QObject::connect(&scenes, &QAbstractItemModel::rowsInserted, [&] { order << "inserted"; });
    m.scenes.addScene(24, {2, "Dim"}, 2);
    // A reset only: row announcements after it would make stacked proxies count rows twice.
    EXPECT_EQ(order, QStringList({"aboutToReset", "reset"}));
    ASSERT_EQ(scenes.rowCount(), 5);
    for (int row = 0; row < scenes.rowCount(); ++row) {
        auto* scene = scenes.index(row, 0).data(257).value<V1::QmlScene*>();
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->name(), m.scenes.index(row, 0).data(258).toString());
    }
    EXPECT_EQ(scenes.index(0, 0).data(259).toUInt(), 3u);
    EXPECT_FALSE(scenes.data(QModelIndex(), 257).isValid());
    m.scenes.clear();
    EXPECT_EQ(scenes.rowCount(), 0);
}

TEST(TouchQmlObjectModels, TagsAndTagSetsFollowTheirSource)
{
    StationModels m;
    V1::QmlTagObjectModel tags(&m.tags);
    Tester tagTester(&tags, Tester::FailureReportingMode::Fatal);
    auto* summer = tags.index(0, 0).data(257).value<V1::QmlTag*>();
    ASSERT_TRUE(summer);
    EXPECT_EQ(summer->name(), "Summer");
    summer->activate();
    EXPECT_EQ(m.comms->sent, QStringList({"tag 30"}));
    EXPECT_EQ(tags.getTagObject(80).value<V1::QmlTag*>()->name(), "Workday");
    EXPECT_FALSE(tags.getTagObject(81).isValid());
    for (int role : {0, 256, 257, 258, 259})
        EXPECT_FALSE(tags.data(QModelIndex(), role).isValid()) << role;

    // A second tag with a held id: its own row values, the first's object.
    m.tags.addTag({30, "Summer again", 5});
    EXPECT_EQ(tags.index(3, 0).data(Qt::DisplayRole).toString(), "Summer again");
    EXPECT_EQ(tags.index(3, 0).data(257).value<V1::QmlTag*>()->name(), "Summer");

    V1::QmlTagSetObjectModel sets(&m.tagSets);
    Tester setTester(&sets, Tester::FailureReportingMode::Fatal);
    EXPECT_EQ(sets.index(0, 0).data(258).value<V1::QmlTagSet*>()->name(), "Days");
    EXPECT_EQ(sets.getTagSetObject(3).value<V1::QmlTagSet*>()->id(), 3u);
    QSignalSpy counted(&sets, &V1::QmlTagSetObjectModel::rowCountChanged);
    m.tagSets.reset({StationModels::tagSet(8, "Days", 0, {})});
    ASSERT_EQ(counted.count(), 1);
    EXPECT_EQ(counted.at(0).at(0).toInt(), 1);
    EXPECT_EQ(sets.property("count").toInt(), 1);
    EXPECT_FALSE(sets.getTagSetObject(3).isValid());
}

TEST(TouchQmlObjectModels, QmlGarbageCollectionLeavesElementObjectsAlive)
{
    StationModels m;
    V1::QmlSpaceObjectModel spaces(&m.spaces);
    V1::QmlTagObjectModel tags(&m.tags);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("spaceModel", &spaces);
    engine.rootContext()->setContextProperty("tagModel", &tags);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml 2.15\n"
        "QtObject {\n"
        "  property string names: {\n"
        "    var s = spaceModel.getSpaceObject(2); var t = tagModel.getTagObject(31);\n"
        "    s = null; t = null; gc();\n"
        "    return spaceModel.getSpaceObject(2).name + tagModel.getTagObject(31).name;\n"
        "  }\n"
        "  property var missing: spaceModel.getSpaceObject(-1)\n"
        "}\n",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(root->property("names").toString(), "HallWinter");
    EXPECT_FALSE(root->property("missing").isValid());
    QPointer<V1::QmlSpace> hall = spaces.getSpaceObject(2).value<V1::QmlSpace*>();
    EXPECT_TRUE(hall);
}
