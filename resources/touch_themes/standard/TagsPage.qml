import QtQuick 2.12
import TouchCore 1.0

// The tags page: each tag set with its tags; the active tag is lit, a touch activates a tag.
Flickable {
    id: page
    property Skin skin
    contentHeight: tagSets.height + 32
    clip: true

    Column {
        id: tagSets
        x: 16; y: 16
        width: page.width - 32
        spacing: 16
        Repeater {
            model: tagSetModel
            Column {
                id: tagSetColumn
                readonly property int setId: model.tagSetId
                width: parent.width
                spacing: 8
                Row {
                    spacing: 8
                    Rectangle { width: 14; height: 14; radius: 7; color: model.colour; anchors.verticalCenter: parent.verticalCenter }
                    Text { color: page.skin.text; font.pixelSize: 20; font.bold: true; text: model.tagSet.name }
                }
                TagFilterModel { id: tags; sourceModel: tagModel; tagSetId: tagSetColumn.setId }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: tags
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
    }
}
