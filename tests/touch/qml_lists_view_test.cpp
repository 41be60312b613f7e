// A theme-like QML list over the wrappers and filters, driven with the mouse.
#include "station_models_fixture.h"

#include "touch/qml_group_object_model.h"
#include "touch/qml_group_sort_filter_model.h"
#include "touch/qml_scene_filter_model.h"
#include "touch/qml_scene_object_model.h"
#include "touch/qml_space_object_model.h"
#include "touch/qml_space_sort_filter_model.h"

#include "touch/models/id_list_meta_type.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace V1 = Touch::V1;

namespace {

const char* const sceneList = R"(
import QtQuick 2.15
import TouchCore 1.0
ListView {
    width: 200; height: 200
    model: SceneSortFilterModel { id: scenes; sourceModel: sceneModel; spaceId: 2 }
    delegate: Rectangle {
        width: 200; height: 40
        Text { text: model.name }
        MouseArea { anchors.fill: parent; onClicked: model.scene.activate() }
    }
    property int spaceCount: spaces.count
    property int groupCount: groups.count
    property string offName: scenes.offScene.name
    SpaceSortFilterModel { id: spaces; sourceModel: spaceModel; parentSpaceId: 1 }
    GroupSortFilterModel { id: groups; sourceModel: groupModel; parentSpaceId: 2 }
}
)";

} // namespace

TEST(TouchQmlListsView, AClickedSceneRowRecallsItsScene)
{
    qputenv("QT_QUICK_BACKEND", "software");
    Touch::registerIdListMetaType();
    qmlRegisterType<V1::QmlSceneFilterModel>("TouchCore", 1, 0, "SceneSortFilterModel");
    qmlRegisterType<V1::QmlSpaceSortFilterModel>("TouchCore", 1, 0, "SpaceSortFilterModel");
    qmlRegisterType<V1::QmlGroupSortFilterModel>("TouchCore", 1, 0, "GroupSortFilterModel");

    StationModels m;
    V1::QmlSpaceObjectModel spaceModel(&m.spaces);
    V1::QmlGroupObjectModel groupModel(&m.groups);
    V1::QmlSceneObjectModel sceneModel(&m.scenes);
    QQuickWidget view;
    view.rootContext()->setContextProperty("spaceModel", &spaceModel);
    view.rootContext()->setContextProperty("groupModel", &groupModel);
    view.rootContext()->setContextProperty("sceneModel", &sceneModel);
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.resize(200, 200);
    view.setSource(
        QUrl(QStringLiteral("data:,") + QString(sceneList).toUtf8().toPercentEncoding()));
    ASSERT_EQ(view.status(), QQuickWidget::Ready)
        << view.errors().value(0).toString().toStdString();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QQuickItem* root = view.rootObject();
    EXPECT_EQ(root->property("spaceCount").toInt(), 4);
    EXPECT_EQ(root->property("groupCount").toInt(), 1);
    EXPECT_EQ(root->property("offName").toString(), "Off");

    // Rows in order Warm (1), Bright (3), Off (0): the second row is Bright, scene 21.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->property("count").toInt() == 3; }));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    EXPECT_EQ(m.comms->sent, QStringList({"scene 21"}));
}
