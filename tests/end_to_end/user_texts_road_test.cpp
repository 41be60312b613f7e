// Texts a new user meets in the program as main builds it, with the English translation the
// program installs: the Devices page names the kind of each station model on its tile and
// in its tool tip; an unnamed timeline after a static scene reads "Timeline 2" and its tip says
// why; the schedule card counts events and its tip says how; the timeline element painter's
// hint reads as English; the browser's scene list tells the Off scenes of the spaces apart and
// follows a space's new name; the move hints name the Alt key that copies.
#include "program_road.h"

#include "commands/create_scene_command.h"
#include "commands/operations/schedule_operations.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "operations/schedule_event_removal.h"

#include "models/item_model_engine_services.h"
#include "models/scene_model.h"
#include "models/space_model.h"

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/station_library_view.h"
#include "widgets/station_library_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "zelkor_widgets/popover_widget_action.h"

#include "appengine/move_scenes_state.h"
#include "appengine/move_stations_state.h"
#include "appengine/timeline_element_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/tovik_state_text.h"

#include "model/object_display_names.h"
#include "model/programming/scene.h"

#include "scheduling/scheduling_event.h"

#include "archive/edit_transaction.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>

namespace {

using namespace EndToEnd;

QString plain(QString richText)
{
    richText.replace(QStringLiteral("<br/>"), QStringLiteral(" "));
    richText.replace(QStringLiteral("</td></tr><tr><td>"), QStringLiteral(" | "));
    return richText.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

// The tool tip a widget shows when the pointer rests at the point.
QString shownToolTip(QWidget* widget, const QPoint& at)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

class UserTextsRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        run = std::make_unique<AppRun>(QStringList{});
        ASSERT_TRUE(run->waitForLaunch());
        ASSERT_TRUE(run->app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return EndToEnd::projectShown(*run); }));
        engine = run->app->engine();
        window = run->app->mainWindow();
        EndToEnd::endWalkthrough(*engine);
    }

    std::unique_ptr<AppRun> run;
    TovikAppEngine* engine = nullptr;
    TovikGui* window = nullptr;
};

// The row texts of the browser's scene list, sorted.
QStringList browserSceneRows(TovikGui& window)
{
    QStringList rows;
    for (QAbstractItemView* list : window.browser()->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = list->model();
        if (!model || model->rowCount() == 0 ||
            model->index(0, 0).data(SceneModel::ArrayIdRole).toInt() != 48)
            continue;
        for (int row = 0; row < model->rowCount(); ++row)
            rows.push_back(model->index(row, 0).data().toString());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

TEST_F(UserTextsRoad, TheOffScenesOfTheSpacesReadTheirSpacesNamesAndFollowARename)
{
    ProgramRoad road(*run);
    const std::uint32_t a = road.createSpace();
    const std::uint32_t b = road.createSpace();
    ASSERT_NE(a, Archive::INVALID_OBJECT);
    ASSERT_NE(b, Archive::INVALID_OBJECT);
    SpaceModel* spaces = engineSpaceModel(*engine);
    ASSERT_NE(spaces, nullptr);
    // The names the user types into the browser's space list.
    const auto rename = [&](std::uint32_t space, const QString& name) {
        return spaces->setData(spaces->index(spaces->rowForObjectId(space), 0), name);
    };
    ASSERT_TRUE(rename(a, QStringLiteral("A")));
    ASSERT_TRUE(rename(b, QStringLiteral("B")));
    EndToEnd::settle();
    const QStringList named = {QStringLiteral("Off (A)"), QStringLiteral("Off (B)"),
                               QStringLiteral("Off (Project Space)")};
    ASSERT_TRUE(AppRun::waitUntil([&] { return browserSceneRows(*window) == named; }))
        << browserSceneRows(*window).join(QStringLiteral(", ")).toStdString();
    // The scene's own display name, which stations and scripts show, stays "Off".
    const SceneModel* scenes = engineSceneModel(*engine);
    ASSERT_EQ(scenes->rowCount(), 3);
    for (int row = 0; row < scenes->rowCount(); ++row)
        EXPECT_EQ(
            sceneDisplayName(scenes->index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt()),
            QStringLiteral("Off"));

    ASSERT_TRUE(rename(b, QStringLiteral("Lobby")));
    const QStringList renamed = {QStringLiteral("Off (A)"), QStringLiteral("Off (Lobby)"),
                                 QStringLiteral("Off (Project Space)")};
    EXPECT_TRUE(AppRun::waitUntil([&] { return browserSceneRows(*window) == renamed; }))
        << browserSceneRows(*window).join(QStringLiteral(", ")).toStdString();
}

TEST_F(UserTextsRoad, TheDevicesPageNamesTheKindOfEveryStationModel)
{
    window->addPopoverAction()->showPopover();
    QCoreApplication::processEvents();
    PainterWidget* panel = window->painterPanel();
    ASSERT_NE(panel, nullptr);
    panel->devicesAction()->trigger();
    // The popover's window, as the tool bar's button shows it.
    panel->window()->show();
    QAbstractItemView* view = panel->stationLibrary()->view();
    ASSERT_TRUE(AppRun::waitUntil([&] { return view->isVisible(); }));
    auto* delegate = dynamic_cast<AbstractTovikItemDelegate*>(view->itemDelegate());
    ASSERT_NE(delegate, nullptr);

    // Model name -> the kind on its tile, the device type and the kind in its tool tip.
    const std::map<QString, std::array<QString, 3>> expected = {
        {QStringLiteral("Doder 5"),
         {QStringLiteral("5\" wall"), QStringLiteral("Tessaro Doder 5"),
          QStringLiteral("A touch screen on the wall, 5 inches across")}},
        {QStringLiteral("Vuzez 8"),
         {QStringLiteral("8\" wall"), QStringLiteral("Tessaro Vuzez 8"),
          QStringLiteral("A touch screen on the wall, 8 inches across")}},
        {QStringLiteral("Dodud Uvo"),
         {QStringLiteral("Mobile"), QStringLiteral("Tessaro Dodud Uvo"),
          QStringLiteral("The touch app, on a phone or a tablet")}},
    };
    ASSERT_EQ(view->model()->rowCount(), int(expected.size()));
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        const QString name = index.data().toString();
        ASSERT_EQ(expected.count(name), 1u) << name.toStdString();
        const auto& [kind, type, description] = expected.at(name);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(index);
        const CardStyle card = delegate->createItem(option, index);
        EXPECT_EQ(card.title, name);
        EXPECT_EQ(card.detail, kind) << name.toStdString();
        EXPECT_TRUE(card.options & CardStyle::ShowDetailedText);
        // The kind fits beside the name at the panel's width.
        EXPECT_GE(option.rect.width() / 3 - card.reservedRight(),
                  QFontMetrics(card.detailFont).horizontalAdvance(kind))
            << name.toStdString();
        EXPECT_EQ(plain(shownToolTip(view->viewport(), option.rect.center())),
                  type + QStringLiteral(" | ") + description);
    }
}

TEST_F(UserTextsRoad, AnUnnamedTimelineAfterAStaticSceneSaysWhyItReadsTimeline2)
{
    TovikUndoManager& undo = *engineUndoManager(*engine);
    auto staticScene = std::make_unique<CreateSceneCommand>(0, SpaceLocation(0, QPointF(300, 300)),
                                                            false, *engine);
    ASSERT_TRUE(undo.push(staticScene));
    auto timeline = std::make_unique<CreateSceneCommand>(2, SpaceLocation(0, QPointF(600, 300)),
                                                         false, *engine);
    CreateSceneCommand* created = timeline.get();
    ASSERT_TRUE(undo.push(timeline));
    const Archive::ObjectId id = created->createdScene();
    QCoreApplication::processEvents();
    // The scenes of every type share their numbers, and an unnamed scene reads type and number.
    EXPECT_EQ(sceneDisplayName(id), QStringLiteral("Timeline 2"));

    // The browser's scene list says so in the card's tool tip.
    QString tip;
    ASSERT_TRUE(AppRun::waitUntil([&] {
        for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* model = list->model();
            for (int row = 0; model && row < model->rowCount(); ++row)
                if (model->index(row, 0).data().toString() == QStringLiteral("Timeline 2"))
                    tip = model->index(row, 0).data(Qt::ToolTipRole).toString();
        }
        return !tip.isEmpty();
    }));
    EXPECT_EQ(tip, QStringLiteral("Timeline 2: scene number 2. Static scenes, dynamic scenes and "
                                  "timelines are numbered together."));
}

TEST_F(UserTextsRoad, TheScheduleCardCountsEventsAndItsTipSaysHow)
{
    auto* control = window->findChild<ControlContextWidget*>();
    ASSERT_NE(control, nullptr);
    // One daily event, of which the third occurrence was changed on its own: the calendar shows
    // one series, the project holds two events.
    const QDate first(2026, 3, 2);
    std::uint32_t series = 0;
    {
        Archive::EditTransaction transaction(0);
        auto event = TovikOperations::createSchedule();
        Scheduling::Extent extent;
        extent.setStartDate(first);
        extent.setStartTime(QTime(9, 0));
        extent.setDuration(3600);
        event->setExtent(extent);
        Scheduling::RecurrencePattern daily;
        daily.makeDaily(1);
        event->setRecurrencePattern(daily);
        event->recurrenceEnd().setCount(5);
        PendaxOperations::registerScheduleEvent(*event);
        series = event->id;
        transaction.commit();
    }
    ASSERT_TRUE(AppRun::waitUntil([&] {
        return control->scheduleButton()->cardStyle().detail == QStringLiteral("1 event");
    }));
    {
        Archive::EditTransaction transaction(0);
        TovikOperations::editEventInstance(series, first.addDays(2));
        transaction.commit();
    }
    ASSERT_TRUE(AppRun::waitUntil([&] {
        return control->scheduleButton()->cardStyle().detail == QStringLiteral("2 events");
    }));
    // The Control tab, as the window's Control tab shows it.
    auto* tabs = window->findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(control);
    QCoreApplication::processEvents();
    const QString tip =
        plain(shownToolTip(control->scheduleButton(), control->scheduleButton()->rect().center()));
    EXPECT_EQ(tip, QStringLiteral("Configure Schedule... | Set the project schedule in a calendar "
                                  "view | Each event counts once, however often it recurs; an "
                                  "occurrence changed on its own becomes an event of its own."));
}

TEST_F(UserTextsRoad, TheTimelineElementPaintersHintReadsAsEnglish)
{
    TimelineElementPainterState* painter = engine->stateMachine().timelineElementPainter();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(
        painter->stateText()->tip(),
        QStringLiteral("Click and drag to create timeline elements. Press Escape to finish."));
}

// A copy is made with Alt held, and the move hints name that key.
TEST_F(UserTextsRoad, TheMoveHintsNameTheAltKey)
{
    TovikStateMachine& machine = engine->stateMachine();
    for (TovikState* state :
         std::initializer_list<TovikState*>{machine.moveScenes(), machine.moveStations()}) {
        ASSERT_NE(state, nullptr);
        ASSERT_NE(state->stateText(), nullptr);
        EXPECT_EQ(state->stateText()->tip(),
                  QStringLiteral("Hold Alt to create a copy. Press Escape to cancel."));
    }
}
