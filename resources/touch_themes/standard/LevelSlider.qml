import QtQuick 2.12
import QtQuick.Controls 2.12

// A caption over a horizontal 0-100 % slider bound to a level of 0 to 1.
Column {
    id: level
    property alias caption: label.text
    property real value: 0
    property Skin skin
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
        value: level.value
        onMoved: level.moved(slider.value)
    }
    Text {
        color: level.skin.text
        font.pixelSize: 14
        text: Math.round(level.value * 100) + " %"
    }
}
