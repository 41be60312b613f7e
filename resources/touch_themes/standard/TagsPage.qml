import QtQuick 2.12
import TouchCore 1.0

// The tags page: each tag set the station shows (not one its configuration hides, nor one whose
// active tag control panels may not change) with its tags; the active tag is lit, a touch
// activates a tag. The list makes only the tag sets in sight.
Item {
    id: page
    property var skin

    ListView {
        id: tagSets
        anchors { fill: parent; margins: 16 }
        spacing: 16
        clip: true
        model: TagSetFilterModel { sourceModel: tagSetModel }
        delegate: Column {
                id: tagSetColumn
                readonly property int setId: model.tagSetId
                width: ListView.view.width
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
