import QtQuick 2.12
import QtQuick.Controls 2.12
import TouchCore 1.0
import Touch 1.0
import "Skin.js" as Skin

// The "Standard" theme's station window: a bar of page tabs with the clock, and the page shown.
// currentPage: 0 welcome, 1 spaces, 2 overrides, 3 tags, 4 schedule.
Rectangle {
    id: projectWindow
    anchors.fill: parent
    implicitWidth: 1024; implicitHeight: 600

    // Opens on the station's default page; without one, on Welcome where it shows, else Spaces.
    property int currentPage: initialPage()
    property string timeText: Qt.formatTime(new Date(), dateTime.timeFormat())
    readonly property bool portrait: project.orientation === Touch.Portrait
    readonly property bool lowQuality: project.graphicsQuality === Touch.Low

    // The colours of the theme's two skins: 0 "Dark" (also the look without a skin) and 1 "Light".
    readonly property var themeSkin: Number(project.skinId) === 1 ? Skin.light : Skin.dark
    color: themeSkin.background

    Connections {
        target: systemTimeMonitor
        function onSystemTimeChanged(time) { projectWindow.timeText = Qt.formatTime(time, dateTime.timeFormat()) }
    }

    Rectangle {
        id: tabBar
        width: parent.width; height: 60
        color: themeSkin.panel
        // On a narrow screen (a phone held upright) the tabs scroll sideways beside the clock
        // rather than running off the edge.
        Flickable {
            id: tabStrip
            objectName: "tabStrip"
            x: 8
            width: (clock.visible ? clock.x - 16 : parent.width - 8) - x
            height: parent.height
            contentWidth: tabs.width; contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            interactive: contentWidth > width
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: tabs
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                // Written out rather than repeated over a list: a repeater's delegates cost a
                // load more.
                TouchButton {
                    objectName: "tab_welcome"; visible: project.welcomeAvailable
                    skin: themeSkin
                    text: qsTr("Welcome")
                    chosen: projectWindow.currentPage === 0
                    onClicked: projectWindow.currentPage = 0
                }
                TouchButton {
                    objectName: "tab_spaces"
                    skin: themeSkin
                    text: project.spacesPageName
                    chosen: projectWindow.currentPage === 1
                    onClicked: projectWindow.currentPage = 1
                }
                TouchButton {
                    objectName: "tab_overrides"; visible: projectWindow.overrideOffers > 0
                    skin: themeSkin
                    text: qsTr("Overrides")
                    chosen: projectWindow.currentPage === 2
                    onClicked: projectWindow.currentPage = 2
                }
                TouchButton {
                    objectName: "tab_tags"; visible: project.tagsAvailable
                    skin: themeSkin
                    text: project.tagsPageName
                    chosen: projectWindow.currentPage === 3
                    onClicked: projectWindow.currentPage = 3
                }
                TouchButton {
                    objectName: "tab_schedule"; visible: project.scheduleAvailable
                    skin: themeSkin
                    text: project.schedulePageName
                    chosen: projectWindow.currentPage === 4
                    onClicked: projectWindow.currentPage = 4
                }
            }
        }
        Text {
            id: clock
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

    // How many spaces and groups offer an override the Overrides page shows: the tab shows only
    // while there is one. Each row counts itself while it exists.
    property int overrideOffers: 0
    Item {
        visible: false
        Repeater {
            model: SpaceSortFilterModel {
                sourceModel: spaceModel
                parentSpaceId: project.rootSpaceId
                includeParent: true
                includeAllDescendants: true
            }
            Item {
                readonly property bool offers: model.intensityOverrideAvailable || model.colourOverrideAvailable
                                               || model.colourTemperatureOverrideAvailable
                Component.onCompleted: if (offers) projectWindow.overrideOffers += 1
                Component.onDestruction: if (offers) projectWindow.overrideOffers -= 1
            }
        }
        Repeater {
            model: groupModel
            Item {
                readonly property bool offers: model.intensityOverrideAvailable || model.colourOverrideAvailable
                                               || model.colourTemperatureOverrideAvailable
                Component.onCompleted: if (offers) projectWindow.overrideOffers += 1
                Component.onDestruction: if (offers) projectWindow.overrideOffers -= 1
            }
        }
    }

    // Each page is compiled and built when first shown and then kept, so a load reads only the
    // window and its first page and going back to a page is immediate.
    Item {
        id: pageArea
        y: tabBar.height
        width: parent.width; height: parent.height - tabBar.height
        Loader { id: page0; objectName: "page_0"; anchors.fill: parent; visible: projectWindow.currentPage === 0 }
        Loader { id: page1; objectName: "page_1"; anchors.fill: parent; visible: projectWindow.currentPage === 1 }
        Loader { id: page2; objectName: "page_2"; anchors.fill: parent; visible: projectWindow.currentPage === 2 }
        Loader { id: page3; objectName: "page_3"; anchors.fill: parent; visible: projectWindow.currentPage === 3 }
        Loader { id: page4; objectName: "page_4"; anchors.fill: parent; visible: projectWindow.currentPage === 4 }
    }
    // A station that requires its access code shows the keypad over its pages when it wakes,
    // and again when its screen goes dark; the right code opens the pages, and they stay open
    // when the station loads its project again with the same code.
    property bool locked: false
    property string enteredCode: ""
    property bool wrongCode: false
    Connections {
        target: project
        function onAccessCodeRequiredChanged(required) { projectWindow.lock(required) }
        function onBacklightBlackout() { projectWindow.lock(project.accessCodeRequired) }
    }
    function lock(required) {
        locked = required
        enteredCode = ""
        wrongCode = false
    }
    function enterDigit(digit) {
        wrongCode = false
        enteredCode += digit
        if (enteredCode.length < project.accessCode.length)
            return
        if (enteredCode === project.accessCode) {
            locked = false
            project.accessCodeEntered = true
        }
        else
            wrongCode = true
        enteredCode = ""
    }
    Rectangle {
        id: lockScreen
        objectName: "lockScreen"
        anchors.fill: parent
        z: 10
        visible: projectWindow.locked
        color: themeSkin.background
        // Takes every touch and turn of a mouse wheel, so nothing behind it reacts while the
        // station is locked.
        MouseArea {
            anchors.fill: parent
            onWheel: wheel.accepted = true
        }
        Column {
            anchors.centerIn: parent
            spacing: 12
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                color: themeSkin.text; font.pixelSize: 20
                text: qsTr("Enter the access code")
            }
            Text {
                objectName: "codeDots"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 28
                color: projectWindow.wrongCode ? themeSkin.accent : themeSkin.text
                font.pixelSize: projectWindow.wrongCode ? 16 : 24
                text: projectWindow.wrongCode ? qsTr("Wrong code, try again")
                                              : "\u25cf".repeat(projectWindow.enteredCode.length)
            }
            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 3
                spacing: 8
                Repeater {
                    model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", ""]
                    TouchButton {
                        objectName: modelData === "" ? "" : "key_" + modelData
                        width: 72; implicitHeight: 52
                        opacity: modelData === "" ? 0 : 1
                        enabled: modelData !== ""
                        skin: themeSkin
                        text: modelData
                        onClicked: projectWindow.enterDigit(modelData)
                    }
                }
            }
        }
    }

    function initialPage() {
        switch (project.initialProjectPage) {
        case Touch.Spaces:
        case Touch.Groups:
            return 1
        case Touch.Tags:
            if (project.tagsAvailable)
                return 3
            break
        case Touch.Schedule:
            if (project.scheduleAvailable)
                return 4
            break
        }
        return project.welcomeAvailable ? 0 : 1
    }
    function showPage() {
        var loader = [page0, page1, page2, page3, page4][currentPage]
        if (!loader || loader.item)
            return
        // Bound, so a page follows the skin as it changes.
        var properties = { "skin": Qt.binding(function() { return projectWindow.themeSkin }) }
        if (currentPage === 0)
            properties.clock = projectWindow
        loader.setSource(["WelcomePage.qml", "SpacesPage.qml", "OverridesPage.qml", "TagsPage.qml",
                          "SchedulePage.qml"][currentPage], properties)
    }
    onCurrentPageChanged: showPage()
    Component.onCompleted: {
        lock(project.accessCodeRequired && !project.accessCodeEntered)
        showPage()
    }

    // Bound so a theme without them fails to load rather than showing half a station.
    readonly property var contextObjects: [dateTime, eventDetails, eventEditProperties,
        groupModel, project, sceneModel, scheduleEditState, scheduleItems, scheduleState,
        spaceModel, systemTimeMonitor, tagModel, tagSetModel]
}
