import QtQuick 2.12
import Touch 1.0

// The welcome page: zone A above zone B, each text, text with the time, or a project image.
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
            sourceComponent: mode === Touch.Text || mode === Touch.TextAndTime ? textZone
                : mode === Touch.Image && String(data).length > 0 ? imageZone : null
        }
        Loader {
            readonly property int mode: project.welcomePageZoneBMode
            readonly property var data: project.welcomePageZoneBData
            width: parent.width
            sourceComponent: mode === Touch.Text || mode === Touch.TextAndTime ? textZone
                : mode === Touch.Image && String(data).length > 0 ? imageZone : null
        }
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
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 480); height: width * 9 / 16
                fillMode: Image.PreserveAspectFit
                source: "image://projectImages/" + imageItem.zone.data
            }
        }
    }
}
