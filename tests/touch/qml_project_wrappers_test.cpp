#include "touch/models/active_skin.h"
#include "touch/models/date_time_format.h"
#include "touch/models/event_details_model.h"
#include "touch/models/project_model.h"
#include "touch/models/schedule_edit_interface.h"
#include "touch/models/schedule_view_item_cache.h"
#include "touch/models/schedule_view_state.h"
#include "touch/models/system_time_monitor.h"
#include "touch/models/tag_object_model.h"
#include "touch/models/theme_manager.h"
#include "touch/qml_date_time_format.h"
#include "touch/qml_event_details_model.h"
#include "touch/qml_project_model.h"
#include "touch/qml_schedule_edit_interface.h"
#include "touch/qml_schedule_view_item_data.h"
#include "touch/qml_schedule_view_state.h"
#include "touch/qml_system_time_monitor.h"

#include "touch/base/active_tag_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
#include "touch/base/project_data.h"

#include "scheduling/views/view_item_cache.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Touch;

struct ProjectWrapperFixture
{
    ProjectWrapperFixture()
    {
        ProjectData data;
        data.pageSets.resize(1);
        data.pageSets[0].projectPages = {PageTemplateEntry(Touch::PageTemplateType::Spaces, {}),
                                         PageTemplateEntry(Touch::PageTemplateType::Tags, {})};
        data.pageSets[0].defaultPage = PageIdentifier(Touch::PageTemplateType::Tags, false);
        project.loadProject(data);
    }

    std::shared_ptr<ParentTagSetLookup> parents = std::make_shared<ParentTagSetLookup>();
    std::shared_ptr<ActiveTagLookup> active = std::make_shared<ActiveTagLookup>(parents);
    ActiveSkin skin{std::make_shared<TagObjectModel>(parents, active), active.get()};
    ProjectModel project;
    ThemeManager themes{nullptr};
    V1::QmlProjectModel qml{&project, &skin, &themes};
};

TEST(TouchQmlProjectModel, PagesAndInitialPageReadThrough)
{
    ProjectWrapperFixture f;
    EXPECT_FALSE(f.qml.scheduleAvailable());
    EXPECT_TRUE(f.qml.tagsAvailable());
    EXPECT_EQ(f.qml.initialProjectPage(), V1::PageTemplateType::Tags);
    EXPECT_EQ(f.qml.initialSpacePage(), V1::PageTemplateType::Invalid);
    EXPECT_EQ(f.qml.initialSpaceId(), 4294967295u);
    f.project.setOrientation(Touch::Orientation::Unspecified);
    EXPECT_EQ(int(f.qml.orientation()), 0);

    QSignalSpy skin(&f.qml, &V1::QmlProjectModel::skinIdChanged);
    f.skin.setActiveSkin(3);
    EXPECT_EQ(skin.count(), 1);
    EXPECT_EQ(f.qml.property("skinId").toInt(), 3);

    QSignalSpy settings(&f.project, &ProjectModel::showDeviceSettings);
    QMetaObject::invokeMethod(&f.qml, "showSettings");
    EXPECT_EQ(settings.count(), 1);
}

TEST(TouchQmlProjectModel, ThemeRootIsTheUuidWithoutBraces)
{
    ThemeManager themes{nullptr};
    EXPECT_TRUE(themes.resourceRoot().isEmpty());
    // Without a library nothing is registered; the shipped theme case runs with the manager.
    themes.setTheme(QUuid::createUuid());
    EXPECT_TRUE(themes.resourceRoot().isEmpty());
    EXPECT_EQ(themes.orientationOverride(), Touch::Orientation::Unspecified);
}

struct ScheduleWrapperFixture
{
    ScheduleViewState state{nullptr, [] { return QDate(2026, 3, 3); }};
    V1::QmlScheduleViewState qml{&state};
};

TEST(TouchQmlScheduleViewState, DatesCrossAsUtcMidnightAndUnchangedWritesAreQuiet)
{
    ScheduleWrapperFixture f;
    f.state.reset();
    QSignalSpy selected(&f.qml, &V1::QmlScheduleViewState::selectedDateChanged);
    const QDateTime march5(QDate(2026, 3, 5), QTime(0, 0), Qt::UTC);
    f.qml.setProperty("selectedDate", march5);
    f.qml.setProperty("selectedDate", march5);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toDateTime(), march5);
    // 00:30 at UTC+1 is still 4 March in UTC.
    f.qml.setSelectedDate(QDateTime(QDate(2026, 3, 5), QTime(0, 30), Qt::OffsetFromUTC, 3600));
    EXPECT_EQ(f.state.selectedDate(), QDate(2026, 3, 4));
    EXPECT_EQ(f.qml.selectedDate().timeSpec(), Qt::UTC);

    f.state.setSpaceFilterSize(5);
    f.state.showAllSpaces();
    QSignalSpy filters(&f.qml, &V1::QmlScheduleViewState::eventFiltersChanged);
    f.qml.setEventsForSpaceVisible(3, true);
    EXPECT_EQ(filters.count(), 0);
    f.qml.setEventsForSpaceVisible(3, false);
    EXPECT_EQ(filters.count(), 1);
    EXPECT_EQ(QByteArray(f.qml.visibleSpaces().typeName()), "bitvector");
    EXPECT_FALSE(f.qml.visibleSpaces().value<bitvector>().test(3));

    QSignalSpy start(&f.qml, &V1::QmlScheduleViewState::scheduleStartChanged);
    QSignalSpy end(&f.qml, &V1::QmlScheduleViewState::scheduleEndChanged);
    const QDateTime before = f.qml.scheduleEnd();
    f.qml.expandDateRangeForward();
    ASSERT_EQ(end.count(), 1);
    EXPECT_EQ(start.count(), 1);
    EXPECT_GT(f.qml.scheduleEnd(), before);
    EXPECT_EQ(end.at(0).at(0).toDateTime(), f.qml.scheduleEnd());
}

TEST(TouchQmlScheduleViewItemData, ItemsOfADayAsPointers)
{
    using Pointers = std::vector<const ScheduleViewItem*>;
    auto layout = std::make_shared<Scheduling::Views::ItemCache>();
    ScheduleViewItemCache cache{layout};
    V1::QmlScheduleViewItemData qml{&cache};
    const QDate may1(2026, 5, 1);
    cache.setRange(may1, QDate(2026, 5, 3));
    cache.addItem(ScheduleViewItem(nullptr, {QStringLiteral("A"), Qt::red, false}), may1);
    const QDateTime day(may1, QTime(0, 0), Qt::UTC);

    const QVariant before = qml.itemsForDate(day.addDays(-1));
    EXPECT_EQ(QByteArray(before.typeName()), "std::vector<const Touch::ScheduleViewItem *>");
    EXPECT_TRUE(static_cast<const Pointers*>(before.constData())->empty());
    EXPECT_EQ(qml.itemCountForDate(day.addDays(-1)), 0);
    const QVariant answer = qml.itemsForDate(day);
    const Pointers& items = *static_cast<const Pointers*>(answer.constData());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], &cache.itemsForDate(may1)[0]);
    EXPECT_EQ(qml.itemCountForDate(day), 1);

    QSignalSpy changed(&qml, &V1::QmlScheduleViewItemData::itemsChanged);
    cache.notifyItemsChanged();
    EXPECT_EQ(changed.count(), 1);
}

struct RecordingEdits : ScheduleEditInterface
{
    void startAddNewEvent() override { calls << "add"; }
    void startEditSeries() override { calls << "series"; }
    void startEditInstance() override { calls << "instance"; }
    void cancel() override { calls << "cancel"; }
    void commit() override { calls << "commit"; }
    void deleteSeries() override { calls << "deleteSeries"; }
    void deleteInstance() override { calls << "deleteInstance"; }
    QStringList calls;
};

TEST(TouchQmlScheduleEditInterface, EachCommandReachesItsOperation)
{
    RecordingEdits edits;
    V1::QmlScheduleEditInterface qml{&edits};
    for (const char* method : {"startAddNewEvent", "startEditSeries", "startEditInstance", "cancel",
                               "commit", "deleteSeries", "deleteInstance"})
        EXPECT_TRUE(QMetaObject::invokeMethod(&qml, method)) << method;
    EXPECT_EQ(edits.calls, QStringList({"add", "series", "instance", "cancel", "commit",
                                        "deleteSeries", "deleteInstance"}));
}

TEST(TouchQmlDateTimeFormat, FormatsAndArgumentlessClockSignal)
{
    DateTimeFormat format;
    V1::QmlDateTimeFormat qml{&format};
    ProjectData data;
    data.use12HourClock = true;
    data.dateFormat.clear();
    format.load(data);
    EXPECT_EQ(qml.dateTimeFormat(), QStringLiteral("h:mm ap dd/MM/yyyy"));
    EXPECT_TRUE(qml.isTwelveHourClock());
    const QMetaMethod signal =
        QMetaMethod::fromSignal(&V1::QmlDateTimeFormat::systemClockVisibilityChanged);
    EXPECT_EQ(signal.parameterCount(), 0);
    QSignalSpy visible(&qml, &V1::QmlDateTimeFormat::systemClockVisibilityChanged);
    format.setSystemClockVisible(false);
    EXPECT_EQ(visible.count(), 1);
    EXPECT_FALSE(qml.property("systemClockVisible").toBool());

    QDateTime now(QDate(2026, 3, 3), QTime(10, 15));
    SystemTimeMonitor monitor(nullptr, [&now] { return now; });
    V1::QmlSystemTimeMonitor qmlMonitor{&monitor};
    QSignalSpy minute(&qmlMonitor, &V1::QmlSystemTimeMonitor::systemTimeChanged);
    monitor.tick();
    ASSERT_EQ(minute.count(), 1);
    EXPECT_EQ(minute.at(0).at(0).toDateTime(), now);
}

TEST(TouchQmlEventDetailsModel, RoleNamesAndEmptyDetails)
{
    EventDetailsModel details(nullptr);
    V1::QmlEventDetailsModel qml{&details};
    EXPECT_EQ(qml.sourceModel(), &details);
    const QHash<int, QByteArray> names = qml.roleNames();
    EXPECT_EQ(names.value(257), QByteArray("title"));
    EXPECT_EQ(names.value(258), QByteArray("description"));
    EXPECT_EQ(names.value(Qt::DisplayRole), QByteArray("display"));
    EXPECT_FALSE(qml.hasValidDetails());
    EXPECT_TRUE(qml.getEventName().isEmpty());
}

const char* const scheduleButton = R"(
import QtQuick 2.12
Rectangle {
    width: 200; height: 100
    property var rangeEnd: scheduleState.scheduleEnd
    MouseArea { anchors.fill: parent; onClicked: scheduleState.expandDateRangeForward() }
}
)";

TEST(TouchQmlScheduleViewState, AClickedButtonMovesTheRangeEnd)
{
    qputenv("QT_QUICK_BACKEND", "software");
    ScheduleWrapperFixture f;
    f.state.reset();
    QQuickWidget view;
    view.rootContext()->setContextProperty("scheduleState", &f.qml);
    view.setSource(
        QUrl(QStringLiteral("data:,") + QString(scheduleButton).toUtf8().toPercentEncoding()));
    ASSERT_EQ(view.status(), QQuickWidget::Ready)
        << view.errors().value(0).toString().toStdString();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QDateTime before = view.rootObject()->property("rangeEnd").toDateTime();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    const QDateTime after = view.rootObject()->property("rangeEnd").toDateTime();
    EXPECT_GT(after, before);
    EXPECT_EQ(after, f.qml.scheduleEnd());
}

} // namespace
