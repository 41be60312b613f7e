import QtQuick 2.12

// A flat touch button: a rounded box with a caption, lit while pressed or chosen.
Rectangle {
    id: button
    property alias text: caption.text
    property bool chosen: false
    property var skin
    signal clicked()

    implicitWidth: Math.max(96, caption.implicitWidth + 24)
    implicitHeight: 44
    radius: 6
    color: area.pressed || chosen ? skin.controlActive : skin.control

    Text {
        id: caption
        anchors.centerIn: parent
        width: parent.width - 12
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        color: button.chosen || area.pressed ? "white" : button.skin.text
        font.pixelSize: 16
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
