import QtQuick 2.12
import Touch 1.0

// The welcome page: zone A above zone B, each text, text with the time, or a project image.
Item {
    id: page
    property Skin skin
    property Item clock
    readonly property string timeText: clock ? clock.timeText : ""

    function zoneText(mode, data) {
        if (mode === Touch.Text || mode === Touch.TextAndTime)
            return data === undefined ? "" : String(data)
        return ""
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 24
        Repeater {
            model: [{ mode: project.welcomePageZoneAMode, data: project.welcomePageZoneAData },
                    { mode: project.welcomePageZoneBMode, data: project.welcomePageZoneBData }]
            Column {
                width: parent.width
                spacing: 8
                Text {
                    width: parent.width
                    visible: text.length > 0
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: page.skin.text
                    font.pixelSize: 30
                    text: page.zoneText(modelData.mode, modelData.data)
                }
                Text {
                    width: parent.width
                    visible: modelData.mode === Touch.TextAndTime
                    horizontalAlignment: Text.AlignHCenter
                    color: page.skin.accent
                    font.pixelSize: 44
                    text: page.timeText
                }
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: modelData.mode === Touch.Image && String(modelData.data).length > 0
                    width: Math.min(parent.width, 480); height: width * 9 / 16
                    fillMode: Image.PreserveAspectFit
                    source: visible ? "image://projectImages/" + modelData.data : ""
                }
            }
        }
    }
}
