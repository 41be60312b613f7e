import QtQuick 2.12
import QtTest 1.12
import Touch 1.0
import TouchCore 1.0

TestCase {
    name: "TouchRegistration"

    CalendarData { id: calendar }
    SceneSortFilterModel { id: scenes }
    Space { id: space }
    EditEventModelsAndConstants { id: choices }
    DateListModel { id: dates }
    ScheduleItemList { id: items }

    function test_enumerations() {
        compare(Touch.Sunrise, 2)
        compare(Touch.Mon, 1)
        compare(Touch.Last, 5)
        compare(Touch.SceneRecallShowOffScene, 2)
        compare(Touch.IntensityMasterAlwaysShowMaster, 2)
        compare(Touch.Portrait, 2)
        compare(Touch.YearlyOnWeekDaysOfMonths, 7)
        compare(Touch.TagsPanel, 5)
    }

    function test_theNamespaceIsNotCreatable() {
        var object = null
        var message = ""
        try {
            object = Qt.createQmlObject("import Touch 1.0; Touch {}", testCase, "inline")
        } catch (error) {
            message = error.qmlErrors.map(function(e) { return e.message }).join("\n")
        }
        compare(object, null)
        verify(message.indexOf("Error: Cannot create enum") >= 0, message)
    }

    function test_typesAreTheirClasses() {
        verify(String(calendar).indexOf("QmlCalendarItem") >= 0, String(calendar))
        verify(String(scenes).indexOf("QmlSceneFilterModel") >= 0, String(scenes))
        compare(calendar.columns, 7)
        compare(calendar.maxRows, 6)
        compare(calendar.dayNames.length, 7)
    }

    function test_aDeclaredSpaceIsUnbound() {
        compare(space.name, "Invalid Space")
        compare(space.spaceId, 4294967295)
    }

    function test_editChoices() {
        compare(choices.maxAstroOffset, 240)
        compare(choices.recurrenceTypeModel.rowCount(), 6)
        compare(choices.eventEndTypeModel.rowCount(), 3)
    }

    function test_badInputGivesEmptyLists() {
        dates.setDateRange(new Date(Date.UTC(2026, 2, 4)), new Date(Date.UTC(2026, 2, 1)))
        compare(dates.rowCount(), 0)
        dates.setDateRange(null, null)
        compare(dates.rowCount(), 0)
        dates.setDateRange(new Date(Date.UTC(2026, 2, 1)), new Date(Date.UTC(2026, 2, 4)))
        compare(dates.rowCount(), 3)
        items.items = [1, 2, 3]
        compare(items.rowCount(), 0)
        items.items = "three"
        compare(items.rowCount(), 0)
        items.items = null
        compare(items.rowCount(), 0)
    }

    property Item testCase: Item {}
}
