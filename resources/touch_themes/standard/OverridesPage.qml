import QtQuick 2.12
import TouchCore 1.0

// The overrides page: the intensity, colour and tunable white overrides of every space and group
// that offers them, as the station's configuration switches them on. A colour override has its
// level and a choice of colours; a tunable white override its level and its warm-to-cool colour
// temperature.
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
                visible: model.intensityOverrideAvailable || model.colourOverrideAvailable
                         || model.colourTemperatureOverrideAvailable || groupRows.count > 0
                Text {
                    objectName: "overridesTitle_" + model.name
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: page.skin.text
                    font.pixelSize: 20; font.bold: true
                    text: model.name
                }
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
                    objectName: "colourOverride_" + model.name
                    width: Math.min(parent.width, 420)
                    skin: page.skin
                    visible: model.colourOverrideAvailable
                    caption: qsTr("Colour override")
                    value: spaceOverrides.space ? spaceOverrides.space.colourOverride.intensity : 0
                    onMoved: spaceOverrides.space.colourOverride.intensity = value
                }
                ColourSwatches {
                    objectName: "colours_" + model.name
                    skin: page.skin
                    visible: model.colourOverrideAvailable
                    colourOverride: spaceOverrides.space ? spaceOverrides.space.colourOverride : null
                }
                LevelSlider {
                    objectName: "whiteOverride_" + model.name
                    width: Math.min(parent.width, 420)
                    skin: page.skin
                    visible: model.colourTemperatureOverrideAvailable
                    caption: qsTr("Tunable white override")
                    value: spaceOverrides.space
                           ? spaceOverrides.space.colourTemperatureOverride.intensity : 0
                    onMoved: spaceOverrides.space.colourTemperatureOverride.intensity = value
                }
                LevelSlider {
                    objectName: "temperature_" + model.name
                    width: Math.min(parent.width, 420)
                    skin: page.skin
                    visible: model.colourTemperatureOverrideAvailable
                    caption: qsTr("Colour temperature")
                    temperature: true
                    value: spaceOverrides.space
                           ? spaceOverrides.space.colourTemperatureOverride.colourTemperature : 0
                    onMoved: spaceOverrides.space.colourTemperatureOverride.colourTemperature = value
                }
                GroupSortFilterModel { id: spaceGroups; sourceModel: groupModel; parentSpaceId: model.spaceId }
                Repeater {
                    id: groupRows
                    model: spaceGroups
                    Column {
                        id: groupOverrides
                        readonly property var group: groupModel.getGroup(model.groupId)
                        width: Math.min(spaceOverrides.width, 420)
                        spacing: 8
                        visible: model.intensityOverrideAvailable || model.colourOverrideAvailable
                                 || model.colourTemperatureOverrideAvailable
                        LevelSlider {
                            objectName: "override_" + model.name
                            width: parent.width
                            skin: page.skin
                            visible: model.intensityOverrideAvailable
                            caption: model.name
                            value: groupOverrides.group ? groupOverrides.group.intensityOverride : 0
                            onMoved: groupOverrides.group.intensityOverride = value
                        }
                        LevelSlider {
                            objectName: "colourOverride_" + model.name
                            width: parent.width
                            skin: page.skin
                            visible: model.colourOverrideAvailable
                            caption: qsTr("%1: colour override").arg(model.name)
                            value: groupOverrides.group
                                   ? groupOverrides.group.colourOverride.intensity : 0
                            onMoved: groupOverrides.group.colourOverride.intensity = value
                        }
                        ColourSwatches {
                            objectName: "colours_" + model.name
                            skin: page.skin
                            visible: model.colourOverrideAvailable
                            colourOverride: groupOverrides.group
                                            ? groupOverrides.group.colourOverride : null
                        }
                        LevelSlider {
                            objectName: "whiteOverride_" + model.name
                            width: parent.width
                            skin: page.skin
                            visible: model.colourTemperatureOverrideAvailable
                            caption: qsTr("%1: tunable white override").arg(model.name)
                            value: groupOverrides.group
                                   ? groupOverrides.group.colourTemperatureOverride.intensity : 0
                            onMoved: groupOverrides.group.colourTemperatureOverride.intensity = value
                        }
                        LevelSlider {
                            objectName: "temperature_" + model.name
                            width: parent.width
                            skin: page.skin
                            visible: model.colourTemperatureOverrideAvailable
                            caption: qsTr("%1: colour temperature").arg(model.name)
                            temperature: true
                            value: groupOverrides.group
                                   ? groupOverrides.group.colourTemperatureOverride.colourTemperature
                                   : 0
                            onMoved: groupOverrides.group.colourTemperatureOverride.colourTemperature
                                     = value
                        }
                    }
                }
            }
        }
    }
}
