import QtQuick 2.12
import QtQuick.Controls 2.12
import TouchCore 1.0
import Touch 1.0

// The "Standard" theme's station window: a bar of page tabs with the clock, and the page shown.
// currentPage: 0 welcome, 1 spaces, 2 overrides, 3 tags, 4 schedule.
Rectangle {
    id: projectWindow
    anchors.fill: parent
    implicitWidth: 1024; implicitHeight: 600

    property int currentPage: project.welcomeAvailable ? 0 : 1
    property string timeText: Qt.formatTime(new Date(), dateTime.timeFormat())
    readonly property bool portrait: project.orientation === Touch.Portrait
    readonly property bool lowQuality: project.graphicsQuality === Touch.Low

    Skin { id: themeSkin; skinId: Number(project.skinId) }
    color: themeSkin.background

    Connections {
        target: systemTimeMonitor
        function onSystemTimeChanged(time) { projectWindow.timeText = Qt.formatTime(time, dateTime.timeFormat()) }
    }

    Rectangle {
        id: tabBar
        width: parent.width; height: 60
        color: themeSkin.panel
        Row {
            x: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Repeater {
                model: [
                    { page: 0, name: "welcome", text: qsTr("Welcome"), shown: project.welcomeAvailable },
                    { page: 1, name: "spaces", text: project.spacesPageName, shown: true },
                    { page: 2, name: "overrides", text: qsTr("Overrides"), shown: true },
                    { page: 3, name: "tags", text: project.tagsPageName, shown: project.tagsAvailable },
                    { page: 4, name: "schedule", text: project.schedulePageName, shown: project.scheduleAvailable }
                ]
                TouchButton {
                    objectName: "tab_" + modelData.name
                    visible: modelData.shown
                    skin: themeSkin
                    text: modelData.text
                    chosen: projectWindow.currentPage === modelData.page
                    onClicked: projectWindow.currentPage = modelData.page
                }
            }
        }
        Text {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            visible: dateTime.systemClockVisible
            color: themeSkin.text; font.pixelSize: 20
            text: projectWindow.timeText
        }
        Rectangle {
            anchors { right: parent.right; bottom: parent.bottom }
            visible: project.controllerReconnecting
            width: 140; height: 4; color: themeSkin.accent
        }
    }

    // Each page is compiled and built when first shown and then kept, so a load reads only the
    // window and its first page and going back to a page is immediate.
    Repeater {
        id: pages
        model: ["WelcomePage.qml", "SpacesPage.qml", "OverridesPage.qml", "TagsPage.qml",
                "SchedulePage.qml"]
        Loader {
            readonly property bool shown: projectWindow.currentPage === index
            objectName: "page_" + index
            x: 0; y: tabBar.height
            width: projectWindow.width; height: projectWindow.height - tabBar.height
            visible: shown
            onShownChanged: if (shown && !item) load()
            Component.onCompleted: if (shown) load()
            function load() {
                var properties = { "skin": themeSkin }
                if (index === 0)
                    properties.clock = projectWindow
                setSource(modelData, properties)
            }
        }
    }

    // Bound so a theme without them fails to load rather than showing half a station.
    readonly property var contextObjects: [dateTime, eventDetails, eventEditProperties,
        groupModel, project, sceneModel, scheduleEditState, scheduleItems, scheduleState,
        spaceModel, systemTimeMonitor, tagModel, tagSetModel]
}
