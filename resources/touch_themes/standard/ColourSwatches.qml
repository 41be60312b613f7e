import QtQuick 2.12

// The colours a colour override offers: a touch sets the override's colour (at its level, or at
// full where it has none yet); the override's present colour is ringed.
Row {
    id: swatches
    property var colourOverride
    property var skin
    spacing: 8

    Repeater {
        model: [
            { "name": "red", "colour": "#ff0000" }, { "name": "orange", "colour": "#ff8000" },
            { "name": "yellow", "colour": "#ffff00" }, { "name": "green", "colour": "#00ff00" },
            { "name": "cyan", "colour": "#00ffff" }, { "name": "blue", "colour": "#0000ff" },
            { "name": "magenta", "colour": "#ff00ff" }, { "name": "white", "colour": "#ffffff" }
        ]
        Rectangle {
            objectName: swatches.objectName + "_" + modelData.name
            width: 36; height: 36; radius: 18
            color: modelData.colour
            border.width: 3
            border.color: swatches.colourOverride
                          && Qt.colorEqual(swatches.colourOverride.colour, modelData.colour)
                          ? swatches.skin.controlActive : swatches.skin.control
            MouseArea {
                anchors.fill: parent
                onClicked: if (swatches.colourOverride) swatches.colourOverride.colour = modelData.colour
            }
        }
    }
}
