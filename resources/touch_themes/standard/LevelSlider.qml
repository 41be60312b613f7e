import QtQuick 2.12
import QtQuick.Controls 2.12

// A caption over a horizontal 0-100 % slider bound to a level of 0 to 1; a negative level (an
// override that is not applied) shows as "Off" with the slider at its start.
Column {
    id: level
    property alias caption: label.text
    property real value: 0
    property var skin
    signal moved(real value)

    spacing: 4
    Text {
        id: label
        color: level.skin.dimText
        font.pixelSize: 14
    }
    Slider {
        id: slider
        objectName: level.objectName + "Slider"
        width: level.width
        from: 0; to: 1
        value: Math.max(0, level.value)
        onMoved: level.moved(slider.value)
    }
    Text {
        color: level.skin.text
        font.pixelSize: 14
        text: level.value < 0 ? qsTr("Off") : Math.round(level.value * 100) + " %"
    }
}
