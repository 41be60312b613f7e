#include "touch_lists_screenshot.h"

#include "screenshot_file.h"

#include "touch/qml_group_object_model.h"
#include "touch/qml_group_sort_filter_model.h"
#include "touch/qml_scene.h"
#include "touch/qml_scene_filter_model.h"
#include "touch/qml_scene_object_model.h"
#include "touch/qml_space_object_model.h"
#include "touch/qml_space_sort_filter_model.h"

#include "touch/models/group_object_model.h"
#include "touch/models/id_list_meta_type.h"
#include "touch/models/scene_object_model.h"
#include "touch/models/space_object_model.h"

#include <QQmlContext>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QString>

#include <cstdio>

namespace {

const char* const listsQml = R"(
import QtQuick 2.15
import TouchCore 1.0
Rectangle {
    color: "#20242b"
    Column {
        x: 16; y: 16; spacing: 10
        Repeater {
            model: SpaceSortFilterModel {
                sourceModel: spaceModel; parentSpaceId: 1; includeParent: true
            }
            delegate: Column {
                spacing: 4
                property int space: model.spaceId
                Text { text: model.name; color: "white"; font.pixelSize: 18; font.bold: true }
                Flow {
                    width: 560; spacing: 6
                    Repeater {
                        model: GroupSortFilterModel {
                            sourceModel: groupModel; parentSpaceId: space
                            templatelessPagesVisible: true
                        }
                        delegate: Rectangle {
                            width: 120; height: 28; radius: 4; color: model.colour
                            Text { anchors.centerIn: parent; text: model.name; color: "black" }
                        }
                    }
                }
                Flow {
                    width: 560; spacing: 6
                    Repeater {
                        model: SceneSortFilterModel { sourceModel: sceneModel; spaceId: space }
                        delegate: Rectangle {
                            width: 120; height: 28; radius: 4
                            color: model.scene.state === 2 ? "#e0a030" : "#3a4250"
                            Text {
                                anchors.centerIn: parent; color: "white"
                                text: model.number + "  " + model.name
                            }
                        }
                    }
                }
            }
        }
    }
}
)";

Touch::SpaceEntry space(int number, const char* name, std::set<Touch::SpaceId> children = {})
{
    Touch::SpaceEntry entry;
    entry.userNumber = number;
    entry.sortOrder = number;
    entry.name = name;
    entry.childSpaces = std::move(children);
    return entry;
}

} // namespace

bool writeTouchListsImage(const QString& folder)
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    Touch::registerIdListMetaType();
    qmlRegisterType<Touch::V1::QmlSpaceSortFilterModel>("TouchCore", 1, 0, "SpaceSortFilterModel");
    qmlRegisterType<Touch::V1::QmlGroupSortFilterModel>("TouchCore", 1, 0, "GroupSortFilterModel");
    qmlRegisterType<Touch::V1::QmlSceneFilterModel>("TouchCore", 1, 0, "SceneSortFilterModel");

    Touch::SpaceObjectModel spaces;
    Touch::GroupObjectModel groups;
    Touch::SceneObjectModel scenes;
    spaces.addSpace(1, space(1, "Building", {2, 3}), Touch::noId, {});
    spaces.addSpace(2, space(2, "Foyer"), 1, {});
    spaces.addSpace(3, space(3, "Studio"), 1, {});
    groups.addGroup(10, {1, "Downlights", 0xF0E0B0}, 2, {});
    groups.addGroup(11, {2, "Wall wash", 0x80C0FF}, 2, {});
    groups.addGroup(12, {3, "Stage", 0xFF9060}, 3, {});
    scenes.addScene(20, {0, "Off"}, 2);
    scenes.addScene(21, {2, "Evening"}, 2);
    scenes.addScene(22, {1, "Welcome"}, 2);
    scenes.addScene(23, {1, "Rehearsal"}, 3);
    scenes.addScene(24, {0, "Off"}, 3);
    scenes.addScene(25, {2, "Show"}, 3);
    scenes.setSceneState(22, Touch::SceneState::Active);

    Touch::V1::QmlSpaceObjectModel spaceModel(&spaces);
    Touch::V1::QmlGroupObjectModel groupModel(&groups);
    Touch::V1::QmlSceneObjectModel sceneModel(&scenes);
    QQuickWidget view;
    view.rootContext()->setContextProperty("spaceModel", &spaceModel);
    view.rootContext()->setContextProperty("groupModel", &groupModel);
    view.rootContext()->setContextProperty("sceneModel", &sceneModel);
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("data:,") + QString(listsQml).toUtf8().toPercentEncoding()));
    if (view.status() != QQuickWidget::Ready) {
        std::fprintf(stderr, "the touch lists did not load: %s\n",
                     qPrintable(view.errors().value(0).toString()));
        return false;
    }
    view.resize(600, 330);
    return writeWindowImage(view, folder + QStringLiteral("/touch-lists.png"));
}
