import QtQuick 2.12
import TouchCore 1.0
import Touch 1.0

// The welcome page: zone A above zone B, each text, text with the time, a project image, the
// scenes of a space or the tags of a tag set.
// A zone builds only what its mode shows, so a zone set to nothing costs the page nothing.
Item {
    id: page
    property var skin
    property Item clock

    Column {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 24
        Loader {
            readonly property int mode: project.welcomePageZoneAMode
            readonly property var data: project.welcomePageZoneAData
            width: parent.width
            sourceComponent: page.zoneComponent(mode, data)
        }
        Loader {
            readonly property int mode: project.welcomePageZoneBMode
            readonly property var data: project.welcomePageZoneBData
            width: parent.width
            sourceComponent: page.zoneComponent(mode, data)
        }
    }

    function zoneComponent(mode, data) {
        if (mode === Touch.Text || mode === Touch.TextAndTime)
            return textZone
        if (mode === Touch.Image && String(data).length > 0)
            return imageZone
        if (mode === Touch.ScenesPanel)
            return scenesZone
        if (mode === Touch.TagsPanel)
            return tagsZone
        return null
    }

    // Made in a zone's loader, whose mode and data they show.
    Component {
        id: textZone
        Column {
            id: textColumn
            readonly property Item zone: parent
            spacing: 8
            Text {
                width: parent.width
                visible: text.length > 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: page.skin.text
                font.pixelSize: 30
                text: textColumn.zone.data === undefined ? "" : String(textColumn.zone.data)
            }
            Text {
                width: parent.width
                visible: textColumn.zone.mode === Touch.TextAndTime
                horizontalAlignment: Text.AlignHCenter
                color: page.skin.accent
                font.pixelSize: 44
                text: page.clock ? page.clock.timeText : ""
            }
        }
    }
    Component {
        id: imageZone
        Item {
            id: imageItem
            readonly property Item zone: parent
            implicitHeight: picture.height
            Image {
                id: picture
                objectName: "welcomeImage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 480); height: width * 9 / 16
                fillMode: Image.PreserveAspectFit
                // The zone holds the image's "image://projectImages/" address; a bare image id
                // is given that address.
                source: String(imageItem.zone.data).indexOf("image://") === 0
                        ? String(imageItem.zone.data)
                        : "image://projectImages/" + imageItem.zone.data
            }
        }
    }
    // A scene button lights while its scene plays; a touch recalls it.
    Component {
        id: scenesZone
        Flow {
            id: sceneFlow
            readonly property Item zone: parent
            readonly property var space: spaceModel.getSpaceObject(Number(zone.data))
            spacing: 8
            // The Off scene shows as on the space's scene page: where it asks for it.
            SceneSortFilterModel {
                id: zoneScenes
                sourceModel: sceneModel
                spaceId: Number(sceneFlow.zone.data)
                offVisible: sceneFlow.space !== null && sceneFlow.space !== undefined
                            && (sceneFlow.space.sceneRecallOptions & Touch.SceneRecallShowOffScene) !== 0
            }
            Repeater {
                model: zoneScenes
                TouchButton {
                    objectName: "scene_" + model.name
                    skin: page.skin
                    text: model.name
                    // A scene playing under an override (Modified) is still the space's scene, as the
                    // browser shows it.
                    chosen: model.scene.state === Touch.Active || model.scene.state === Touch.Modified
                    onClicked: model.scene.activate()
                }
            }
        }
    }
    // A tag button lights while its tag is active; a touch activates it.
    Component {
        id: tagsZone
        Flow {
            id: tagFlow
            readonly property Item zone: parent
            spacing: 8
            TagFilterModel { id: zoneTags; sourceModel: tagModel; tagSetId: Number(tagFlow.zone.data) }
            Repeater {
                model: zoneTags
                TouchButton {
                    objectName: "tag_" + model.tag.name
                    skin: page.skin
                    text: model.tag.name
                    chosen: model.tag.active
                    onClicked: model.tag.activate()
                }
            }
        }
    }
}
