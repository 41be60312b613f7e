import QtQuick 2.12
import QtQuick.Controls 2.12
import TouchCore 1.0
import Touch 1.0

// The spaces page: the station's spaces on the left; the chosen space's scenes (where it has its
// Scene Recall page), intensity master and groups on the right. A screen too narrow for both side
// by side (a phone held upright) puts the spaces above.
Item {
    id: page
    property var skin
    readonly property bool narrow: width < 600
    // The space of the station's default page when it is one of the station's spaces, else the
    // root space.
    property int spaceId: spaceModel.getSpaceObject(project.initialSpaceId)
                          ? project.initialSpaceId : project.rootSpaceId
    readonly property var space: spaceModel.getSpaceObject(spaceId)

    SpaceSortFilterModel {
        id: spaces
        sourceModel: spaceModel
        parentSpaceId: project.rootSpaceId
        includeParent: true
        includeAllDescendants: true
    }
    // The space's Off scene shows only where its scene page asks for it ("Show Off Scene").
    SceneSortFilterModel {
        id: scenes
        sourceModel: sceneModel
        spaceId: page.spaceId
        offVisible: page.space !== null && page.space !== undefined
                    && (page.space.sceneRecallOptions & Touch.SceneRecallShowOffScene) !== 0
    }
    GroupSortFilterModel { id: groups; sourceModel: groupModel; parentSpaceId: page.spaceId }

    Rectangle {
        id: spaceColumn
        width: page.narrow ? parent.width : 220
        // Above the space: as tall as the list, up to a third of the page.
        height: page.narrow ? Math.min(spaceList.contentHeight + 16, parent.height / 3) : parent.height
        color: page.skin.panel
        ListView {
            id: spaceList
            anchors.fill: parent
            anchors.margins: 8
            spacing: 6
            clip: true
            model: spaces
            delegate: TouchButton {
                objectName: "space_" + model.name
                width: ListView.view.width
                skin: page.skin
                text: model.name
                chosen: model.spaceId === page.spaceId
                onClicked: page.spaceId = model.spaceId
            }
        }
    }

    Flickable {
        anchors {
            left: page.narrow ? parent.left : spaceColumn.right
            top: page.narrow ? spaceColumn.bottom : parent.top
            right: parent.right; bottom: parent.bottom; margins: 16
        }
        contentHeight: details.height
        clip: true
        Column {
            id: details
            width: parent.width
            spacing: 16
            // A long name wraps rather than running off the page.
            Text {
                objectName: "spaceTitle"
                width: parent.width
                wrapMode: Text.Wrap
                color: page.skin.text
                font.pixelSize: 24; font.bold: true
                text: page.space ? page.space.name : ""
            }
            Text {
                visible: sceneGrid.visible
                color: page.skin.dimText; font.pixelSize: 14
                text: qsTr("Scenes")
            }
            // A grid view makes only the buttons in sight, however many scenes a space has. The
            // scenes are offered only where the station shows the space's Scene Recall page.
            GridView {
                id: sceneGrid
                visible: page.space !== null && page.space !== undefined
                         && page.space.sceneRecallAvailable
                width: parent.width
                height: Math.min(3, Math.ceil(count / Math.max(1, Math.floor(width / cellWidth)))) * cellHeight
                cellWidth: 112; cellHeight: 52
                interactive: contentHeight > height
                clip: true
                model: scenes
                delegate: TouchButton {
                    objectName: "scene_" + model.name
                    width: sceneGrid.cellWidth - 8; height: sceneGrid.cellHeight - 8
                    skin: page.skin
                    text: model.name
                    // A scene playing under an override (Modified) is still the space's scene, as the
                    // browser shows it.
                    chosen: model.scene.state === Touch.Active || model.scene.state === Touch.Modified
                    onClicked: model.scene.activate()
                }
            }
            LevelSlider {
                objectName: "intensityMaster"
                width: Math.min(parent.width, 420)
                skin: page.skin
                // Its own Intensity Master page, or "Show Intensity Master" on its Scene Recall page.
                visible: page.space !== null && page.space !== undefined
                         && (page.space.intensityMasterAvailable
                             || (sceneGrid.visible && (page.space.sceneRecallOptions
                                                       & Touch.SceneRecallShowIntensityMaster) !== 0))
                caption: qsTr("Intensity")
                value: page.space ? page.space.intensityMaster : 0
                onMoved: page.space.intensityMaster = value
            }
            Text {
                visible: groups.count > 0
                color: page.skin.dimText; font.pixelSize: 14
                text: qsTr("Groups")
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: groups
                    Rectangle {
                        objectName: "group_" + model.name
                        width: 160; height: 44; radius: 6
                        color: page.skin.control
                        border.color: model.colour; border.width: 2
                        Text { anchors.centerIn: parent; color: page.skin.text; text: model.name }
                    }
                }
            }
        }
    }
}
