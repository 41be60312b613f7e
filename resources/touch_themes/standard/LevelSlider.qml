import QtQuick 2.12
import QtQuick.Controls 2.12

// A caption over a horizontal slider bound to a level of 0 to 1; a negative level (an override
// that is not applied) shows as "Off" with the slider at its start. A level reads as 0-100 %; a
// colour temperature runs from warm (0) to cool (1) over a warm-to-cool band instead, as the
// program's own colour temperature editor shows it.
Column {
    id: level
    property alias caption: label.text
    property real value: 0
    property bool temperature: false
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
    Rectangle {
        visible: level.temperature
        x: slider.leftPadding
        width: slider.availableWidth; height: 6; radius: 3
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#ff8000" }
            GradientStop { position: 0.5; color: "#ffffff" }
            GradientStop { position: 1.0; color: "#0080ff" }
        }
    }
    Item {
        width: level.width
        height: shown.height
        Text {
            id: shown
            objectName: level.objectName + "Value"
            color: level.skin.text
            font.pixelSize: 14
            text: level.value < 0 ? qsTr("Off")
                                  : level.temperature ? qsTr("Warm")
                                                      : Math.round(level.value * 100) + " %"
        }
        Text {
            objectName: level.objectName + "CoolEnd"
            anchors.right: parent.right
            visible: level.temperature && level.value >= 0
            color: level.skin.text
            font.pixelSize: 14
            text: qsTr("Cool")
        }
    }
}
