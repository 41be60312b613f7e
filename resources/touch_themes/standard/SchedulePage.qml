import QtQuick 2.12
import QtQuick.Controls 2.12
import TouchCore 1.0

// The schedule page: the month calendar and the shown days on the left; the chosen day's hour
// grid with its events, the chosen event's details and the event editor's choices on the right.
// A screen too narrow for both side by side (a phone held upright) puts the calendar above.
Item {
    id: page
    property var skin
    readonly property bool narrow: width < 600
    readonly property var selectedDate: scheduleState.selectedDate

    CalendarData {
        id: calendar
        selectedDate: scheduleState.selectedDate
        onSelectedDateChanged: scheduleState.selectedDate = calendar.selectedDate
    }
    DateListModel { id: shownDays }
    EditEventModelsAndConstants { id: choices }
    ScheduleItemList {
        id: dayItems
        timeFormat: dateTime.timeFormat()
        items: scheduleItems.itemsForDate(page.selectedDate)
    }
    Connections {
        target: scheduleItems
        function onItemsChanged() { dayItems.items = scheduleItems.itemsForDate(page.selectedDate) }
    }
    Connections {
        target: scheduleState
        function onScheduleStartChanged() { shownDays.setDateRange(scheduleState.scheduleStart, scheduleState.scheduleEnd) }
        function onScheduleEndChanged() { shownDays.setDateRange(scheduleState.scheduleStart, scheduleState.scheduleEnd) }
    }
    Component.onCompleted: shownDays.setDateRange(scheduleState.scheduleStart, scheduleState.scheduleEnd)

    Rectangle {
        id: calendarPanel
        width: page.narrow ? parent.width : 300
        height: page.narrow ? calendarColumn.height + 24 : parent.height
        color: page.skin.panel
        Column {
            id: calendarColumn
            x: 12; y: 12
            width: 276
            spacing: 8
            Row {
                width: parent.width
                TouchButton { objectName: "previousMonth"; skin: page.skin; width: 44; text: "<"; onClicked: calendar.showPreviousMonth() }
                Text {
                    objectName: "calendarTitle"
                    width: parent.width - 88; height: 44
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    color: page.skin.text; font.pixelSize: 18; font.bold: true
                    text: calendar.title
                }
                TouchButton { objectName: "nextMonth"; skin: page.skin; width: 44; text: ">"; onClicked: calendar.showNextMonth() }
            }
            Grid {
                columns: calendar.columns
                Repeater {
                    model: calendar.dayNames
                    Text {
                        width: 276 / calendar.columns; height: 24
                        horizontalAlignment: Text.AlignHCenter
                        color: page.skin.dimText; font.pixelSize: 13
                        text: modelData
                    }
                }
                Repeater {
                    model: calendar.daysModel
                    Rectangle {
                        width: 276 / calendar.columns; height: 34; radius: 17
                        color: model.isSelected ? page.skin.controlActive : "transparent"
                        border.color: model.isToday ? page.skin.accent : "transparent"
                        Text {
                            anchors.centerIn: parent
                            color: model.isSelected ? "white" : page.skin.text
                            font.pixelSize: 14
                            text: model.display
                        }
                        MouseArea { anchors.fill: parent; onClicked: calendar.selectedDate = model.dayDate }
                    }
                }
            }
            Text { color: page.skin.dimText; font.pixelSize: 13; text: qsTr("Shown days") }
            ListView {
                width: parent.width; height: 120
                clip: true
                model: shownDays
                delegate: Text {
                    color: page.skin.text; font.pixelSize: 13
                    text: model.display
                }
            }
        }
    }

    Item {
        id: dayView
        objectName: "dayView"
        anchors {
            left: page.narrow ? parent.left : calendarPanel.right
            top: page.narrow ? calendarPanel.bottom : parent.top
            bottom: editPanel.top; right: parent.right; margins: 12
        }
        clip: true
        readonly property real rowHeight: Math.max(24, height / 12)
        Flickable {
            id: dayFlick
            anchors.fill: parent
            contentHeight: grid.height
            contentY: dayView.rowHeight * 7
            GridLineCanvas {
                id: grid
                objectName: "hourGrid"
                implicitWidth: dayView.width
                implicitHeight: dayView.rowHeight * 24
                width: implicitWidth; height: implicitHeight
                rowHeight: dayView.rowHeight
                lineColour: page.skin.gridLine
                timeLabelColour: page.skin.dimText
                timeFormat: dateTime.timeFormat()
                // A new row height shows at the next recomputation.
                onRowHeightChanged: initialiseGridLineCanvas()
            }
            Repeater {
                model: dayItems
                Rectangle {
                    objectName: "event_" + model.name
                    x: grid.columnWidth + 8 + model.overlapPosition * 24
                    y: model.startPoint * dayView.rowHeight / 60
                    width: grid.width - x - 8
                    height: Math.max(22, (model.endPoint - model.startPoint) * dayView.rowHeight / 60)
                    radius: 4
                    color: model.colour
                    opacity: 0.9
                    clip: true
                    // A short event has no room for a second line: its time goes beside its name.
                    readonly property bool roomy: height >= 40
                    Column {
                        x: 6; y: 2
                        width: parent.width - 12
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            color: "white"; font.pixelSize: 14; font.bold: true
                            text: model.name + (model.showRecurrence ? "  \u21bb" : "") +
                                  (parent.parent.roomy ? "" : "   " + model.timeRange)
                        }
                        Text {
                            visible: parent.parent.roomy
                            width: parent.width
                            elide: Text.ElideRight
                            color: "white"; font.pixelSize: 12; text: model.timeRange
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: scheduleState.selectInstance(model.eventId, model.instanceStartDate)
                    }
                }
            }
        }
    }

    Rectangle {
        id: editPanel
        anchors { left: page.narrow ? parent.left : calendarPanel.right; right: parent.right; bottom: parent.bottom; margins: 12 }
        height: 96
        radius: 6
        color: page.skin.panel
        Column {
            x: 12; y: 8
            width: parent.width - 24
            spacing: 6
            Text {
                width: parent.width
                elide: Text.ElideRight
                color: page.skin.text; font.pixelSize: 16; font.bold: true
                text: eventDetails.hasValidDetails ? eventDetails.getEventName() : qsTr("No event chosen")
            }
            Row {
                spacing: 8
                ComboBox {
                    id: recurrenceChoice
                    objectName: "recurrenceChoice"
                    // Narrower where the buttons beside it would otherwise run off the screen.
                    width: Math.min(200, parent.parent.width - newEventButton.width - cancelEventButton.width - 2 * parent.spacing)
                    height: 44
                    model: choices.recurrenceTypeModel
                    textRole: "display"
                    onActivated: eventEditProperties.recurrenceType = index
                    // Drawn in the skin's colours, as the buttons beside it.
                    background: Rectangle {
                        radius: 6
                        color: recurrenceChoice.pressed ? page.skin.controlActive : page.skin.control
                    }
                    contentItem: Text {
                        leftPadding: 12
                        rightPadding: recurrenceChoice.indicator.width + 8
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        color: page.skin.text
                        font.pixelSize: 16
                        text: recurrenceChoice.displayText
                    }
                    indicator: Text {
                        x: recurrenceChoice.width - width - 12
                        anchors.verticalCenter: parent.verticalCenter
                        color: page.skin.text
                        font.pixelSize: 14
                        text: "\u25be"
                    }
                    delegate: ItemDelegate {
                        width: recurrenceChoice.width
                        highlighted: recurrenceChoice.highlightedIndex === index
                        background: Rectangle {
                            color: highlighted ? page.skin.controlActive : page.skin.panel
                        }
                        contentItem: Text {
                            color: highlighted ? "white" : page.skin.text
                            font.pixelSize: 16
                            text: model.display
                        }
                    }
                    popup.background: Rectangle { color: page.skin.panel; radius: 6 }
                }
                TouchButton { id: newEventButton; objectName: "newEventButton"; skin: page.skin; text: qsTr("New event"); onClicked: scheduleEditState.startAddNewEvent() }
                TouchButton { id: cancelEventButton; objectName: "cancelEventButton"; skin: page.skin; text: qsTr("Cancel"); onClicked: scheduleEditState.cancel() }
            }
        }
    }
}
