import QtQuick 2.12
import QtQuick.Controls 2.12

// The shell of a simulated touch station: "Loading preview..." until the station's project is
// loaded, then the theme's window in "contentContainer" above it.
Rectangle {
    id: shell
    color: palette.base

    SystemPalette { id: palette }

    Label {
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pointSize: 20
        color: palette.text
        text: qsTr("Loading preview...")
    }

    Item {
        id: content
        objectName: "contentContainer"
        anchors.fill: parent
        visible: false
    }

    Connections {
        target: application
        function onProjectLoaded() { content.visible = true }
        function onProjectUnloaded() { content.visible = false }
    }
}
