import QtQuick 2.12
import TouchCore 1.0

// The overrides page: an intensity override and a colour override level for every space and
// group that offers them.
Flickable {
    id: page
    property var skin
    contentHeight: overrides.height + 32
    clip: true

    SpaceSortFilterModel {
        id: spaces
        sourceModel: spaceModel
        parentSpaceId: project.rootSpaceId
        includeParent: true
        includeAllDescendants: true
    }

    Column {
        id: overrides
        x: 16; y: 16
        width: page.width - 32
        spacing: 12
        Repeater {
            model: spaces
            Column {
                id: spaceOverrides
                readonly property var space: spaceModel.getSpaceObject(model.spaceId)
                width: parent.width
                spacing: 8
                visible: model.intensityOverrideAvailable || model.colourOverrideAvailable || groupRows.count > 0
                Text { color: page.skin.text; font.pixelSize: 20; font.bold: true; text: model.name }
                LevelSlider {
                    objectName: "override_" + model.name
                    width: Math.min(parent.width, 420)
                    skin: page.skin
                    visible: model.intensityOverrideAvailable
                    caption: qsTr("Intensity override")
                    value: spaceOverrides.space ? spaceOverrides.space.intensityOverride : 0
                    onMoved: spaceOverrides.space.intensityOverride = value
                }
                LevelSlider {
                    width: Math.min(parent.width, 420)
                    skin: page.skin
                    visible: model.colourOverrideAvailable
                    caption: qsTr("Colour override")
                    value: spaceOverrides.space ? spaceOverrides.space.colourOverride.intensity : 0
                    onMoved: spaceOverrides.space.colourOverride.intensity = value
                }
                GroupSortFilterModel { id: spaceGroups; sourceModel: groupModel; parentSpaceId: model.spaceId }
                Repeater {
                    id: groupRows
                    model: spaceGroups
                    LevelSlider {
                        readonly property var group: groupModel.getGroup(model.groupId)
                        width: Math.min(spaceOverrides.width, 420)
                        skin: page.skin
                        visible: model.intensityOverrideAvailable
                        caption: model.name
                        value: group ? group.intensityOverride : 0
                        onMoved: group.intensityOverride = value
                    }
                }
            }
        }
    }
}
