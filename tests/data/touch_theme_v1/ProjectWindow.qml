import QtQuick 2.12
import TouchCore 1.0

// A version-1 test theme: reads every context property, lists the tag sets with their tags,
// pages a month calendar and draws the schedule's hour grid.
Rectangle {
    id: projectWindow
    width: 800; height: 600
    color: "#20242a"

    // One binding per context property, so a missing name shows as an error or an undefined.
    readonly property var contextObjects: [dateTime, eventDetails, eventEditProperties,
        groupModel, project, sceneModel, scheduleEditState, scheduleItems, scheduleState,
        spaceModel, systemTimeMonitor, tagModel, tagSetModel]
    readonly property bool allBound: contextObjects.every(function(o) { return !!o })
    readonly property string themeRoot: project.themeRoot
    readonly property int tagSetCount: tagSetModel.count
    readonly property string calendarTitle: calendar.title
    property int minuteTicks: 0

    Connections {
        target: systemTimeMonitor
        function onSystemTimeChanged() { projectWindow.minuteTicks += 1 }
    }

    CalendarData { id: calendar }

    Column {
        id: pages
        x: 16; y: 16; width: 360; spacing: 8
        Text { color: "white"; font.pixelSize: 18; font.bold: true; text: "Pages" }
        Row {
            spacing: 12
            Repeater {
                model: [project.spacesPageName, project.tagsPageName, project.schedulePageName]
                Text { color: "#9fd3ff"; font.pixelSize: 16; text: modelData }
            }
        }
        Text { color: "white"; font.pixelSize: 18; font.bold: true; text: "Tag sets" }
        Repeater {
            model: tagSetModel
            Column {
                id: tagSetColumn
                readonly property var setId: model.tagSet.id
                spacing: 4
                Text { color: "#ffd27f"; font.pixelSize: 16; text: model.tagSet.name }
                Row {
                    spacing: 6
                    Repeater {
                        model: tagModel
                        Rectangle {
                            objectName: "tag_" + model.tag.name
                            visible: model.tagSet === tagSetColumn.setId
                            width: visible ? 100 : 0; height: 30; radius: 4
                            color: model.tag.active ? "#3c8d4f" : "#3a3f47"
                            Text { anchors.centerIn: parent; color: "white"; text: model.tag.name }
                            MouseArea { anchors.fill: parent; onClicked: model.tag.activate() }
                        }
                    }
                }
            }
        }
        Text { color: "white"; font.pixelSize: 18; font.bold: true; text: "Calendar" }
        Row {
            spacing: 8
            Rectangle {
                objectName: "previousMonth"
                width: 30; height: 30; color: "#3a3f47"
                Text { anchors.centerIn: parent; color: "white"; text: "<" }
                MouseArea { anchors.fill: parent; onClicked: calendar.showPreviousMonth() }
            }
            Text {
                objectName: "calendarTitle"
                width: 160; height: 30; horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: "white"; font.pixelSize: 16; text: calendar.title
            }
            Rectangle {
                objectName: "nextMonth"
                width: 30; height: 30; color: "#3a3f47"
                Text { anchors.centerIn: parent; color: "white"; text: ">" }
                MouseArea { anchors.fill: parent; onClicked: calendar.showNextMonth() }
            }
        }
        Row {
            spacing: 0
            Repeater {
                model: calendar.dayNames
                Text { width: 34; color: "#9aa3ad"; horizontalAlignment: Text.AlignHCenter; text: modelData }
            }
        }
        Text { color: "#9aa3ad"; text: calendar.rows + " weeks of " + calendar.columns + " days" }
    }

    // The schedule's hour grid: a line and a label per hour, dashes at the half hours.
    Item {
        id: grid
        x: 400; y: 16; width: 384; height: 568
        readonly property real rowHeight: height / 24
        Repeater {
            model: 24
            Item {
                y: index * grid.rowHeight; width: grid.width; height: grid.rowHeight
                Rectangle { width: parent.width; height: 1; color: "#5a616b" }
                Rectangle { x: 56; y: parent.height / 2; width: parent.width - 56; height: 1; color: "#353a41" }
                Text {
                    width: 50; height: parent.height; horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter; color: "#9aa3ad"; font.pixelSize: 11
                    text: (index < 10 ? "0" : "") + index + ":00"
                }
            }
        }
        Rectangle { x: 56; width: 1; height: parent.height; color: "#5a616b" }
    }
}
