#include "helpers/calendar_page.h"

#include "helpers/date_move_actions.h"
#include "helpers/delete_event_widget.h"
#include "helpers/edit_event_widget.h"
#include "helpers/event_filter_widget.h"
#include "helpers/schedule_colour_scheme.h"
#include "helpers/tovik_schedule_column_view.h"
#include "helpers/tovik_schedule_grid_view.h"
#include "helpers/tovik_schedule_mouse_handling.h"
#include "helpers/tovik_schedule_renderer.h"

#include "widgets/theme_icons.h"
#include "widgets/tovik_calendar_widget_renderer.h"
#include "widgets/tovik_segmented_control.h"

#include "commands/schedule_commands.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "models/item_model_engine_services.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_model.h"
#include "models/tags/engine_tag_model.h"

#include "commands/operations/schedule_operations.h"
#include "operations/capacity_checks.h"
#include "operations/schedule_generator_kind.h"

#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"
#include "appengine/usage_tracker.h"

#include "model/programming/scene.h"
#include "model/programming/schedule_view_state.h"

#include "scheduling/astronomical_time_source.h"
#include "scheduling/event/series_dates.h"
#include "scheduling/scheduling_event.h"
#include "scheduling/views/calendar_widget.h"
#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/model_view_helper.h"
#include "scheduling/views/month_select_navigation_bar.h"

#include "zelkor_widgets/archive_command.h"
#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/popover_widget_action.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr Archive::ArrayId scheduledEventArray = 52;
constexpr double minimumZoom = 20.0;
constexpr double maximumZoom = 400.0;

bool isScheduleZoomInKey(const QKeyEvent* key)
{
    return key->matches(QKeySequence::ZoomIn) ||
           (key->key() == Qt::Key_Equal && key->modifiers() == Qt::ControlModifier);
}

bool hasRecurrence(Archive::ObjectId eventId)
{
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId);
    return event && event->recurrencePattern().isRecurring();
}

QWidget* createSpacer(QWidget* parent)
{
    auto* spacer = new QWidget(parent);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return spacer;
}

} // namespace

CalendarPage::CalendarPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper), m_engine(engine),
      m_colours(std::make_unique<ScheduleColourScheme>(engineSpaceMetaData(engine))),
      m_deleteWidget(std::make_unique<DeleteEventWidget>()),
      m_editWidget(std::make_unique<EditEventWidget>())
{
    createActions();
    m_dateMoveActions = std::make_unique<DateMoveActions>();
    m_dateMoveActions->setUnit(DateMoveActions::Unit::Week);
    connect(m_dateMoveActions.get(), &DateMoveActions::dateSelected, this, &CalendarPage::showDate);
    updateActions();
    m_viewHelper = std::make_unique<Scheduling::ModelViewHelper>(nullptr);
    m_viewHelper->setModel(engineScheduleTagSetModel(engine));
    createViews();
    createCalendarAndFilter();
    buildLayout();
    updateStyle();
    retranslate();
    restoreViewState();
}

CalendarPage::~CalendarPage()
{
    // The views unregister before they go; their renderers read the colour scheme.
    for (const auto& entry : std::map<int, Scheduling::AbstractView*>(m_viewHelper->views()))
        m_viewHelper->removeView(entry.first);
    delete m_viewStack;
    m_viewStack = nullptr;
}

std::unique_ptr<TovikScheduleColumnView> CalendarPage::createDayColumnView()
{
    auto view = std::make_unique<TovikScheduleColumnView>();
    view->setDateMapper(std::make_unique<Scheduling::DayDateMapper>());
    view->showPeriodOf(QDate::currentDate());
    return view;
}

std::unique_ptr<TovikScheduleColumnView> CalendarPage::createWeekColumnView()
{
    auto view = std::make_unique<TovikScheduleColumnView>();
    view->setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
    view->showPeriodOf(QDate::currentDate());
    return view;
}

void CalendarPage::createActions()
{
    m_newEventAction = new QAction(this);
    m_newEventAction->setObjectName(QStringLiteral("newEventAction"));
    connect(m_newEventAction, &QAction::triggered, this, [this] { emit addNewEvent(); });
    m_editAction = new QAction(this);
    connect(m_editAction, &QAction::triggered, this, &CalendarPage::editSelectedEvent);
    m_deleteAction = new QAction(this);
    connect(m_deleteAction, &QAction::triggered, this, &CalendarPage::removeSelectedEvent);
    m_editPopoverAction = new PopoverWidgetAction(m_editWidget.get(), QKeySequence(), this);
    m_editPopoverAction->setSide(Qt::TopEdge);
    m_deletePopoverAction = new PopoverWidgetAction(m_deleteWidget.get(), QKeySequence(), this);
    m_deletePopoverAction->setSide(Qt::TopEdge);
    m_deleteKeyAction = new QAction(this);
    m_deleteKeyAction->setShortcuts(
        {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    m_deleteKeyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_deleteKeyAction);
    connect(m_deleteKeyAction, &QAction::triggered, this, &CalendarPage::deleteSelectedByShortcut);

    connect(m_editWidget->editAllAction(), &QAction::triggered, this,
            &CalendarPage::editSelectedEvent);
    connect(m_editWidget->editThisAction(), &QAction::triggered, this,
            &CalendarPage::editSelectedInstance);
    connect(m_deleteWidget->deleteAllAction(), &QAction::triggered, this,
            &CalendarPage::removeSelectedEvent);
    connect(m_deleteWidget->deleteThisAction(), &QAction::triggered, this,
            &CalendarPage::deleteSelectedInstance);
    connect(m_deleteWidget->deleteFutureAction(), &QAction::triggered, this,
            &CalendarPage::deleteSelectedAndFuture);
}

void CalendarPage::setUpView(Scheduling::AbstractView* view)
{
    view->setFrameShape(QFrame::NoFrame);
    view->setContentsMargins(0, 0, 0, 0);
    view->setMouseTracking(true);
    m_viewHelper->addView(view);
    connect(view, &Scheduling::AbstractView::selectionChanged, this,
            &CalendarPage::setSelectedEvents);
}

TovikScheduleMouseHandling* CalendarPage::installMouseHandling(Scheduling::AbstractView* view)
{
    auto handling = std::make_unique<TovikScheduleMouseHandling>(&m_engine);
    TovikScheduleMouseHandling* raw = handling.get();
    connect(raw, &TovikScheduleMouseHandling::addNewEvent, this, &CalendarPage::addNewEvent);
    connect(
        raw, &TovikScheduleMouseHandling::editEvent, raw,
        [this](Archive::ObjectId id) { emit editEvent(id); }, Qt::DirectConnection);
    connect(raw, &TovikScheduleMouseHandling::moveInstanceFailed, this,
            &CalendarPage::showInstanceChangeRefused);
    connect(raw, &TovikScheduleMouseHandling::modifyInstanceStartFailed, this,
            &CalendarPage::showInstanceChangeRefused);
    view->setMouseHandler(std::move(handling));
    return raw;
}

void CalendarPage::setUpColumnView(TovikScheduleColumnView* view)
{
    view->addDayAndDateHeader();
    view->setVerticalScale(2.0);
    setUpView(view);
    view->setRenderer(std::make_unique<TovikScheduleRenderer>(m_colours.get()));
    view->setZoomController(m_zoom);
    installMouseHandling(view);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &CalendarPage::storeHorizontalScroll);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CalendarPage::storeVerticalScroll);
}

void CalendarPage::handOverSelection(Scheduling::AbstractView* view)
{
    m_viewHelper->setSelection(view->selectedOccurrences());
}

void CalendarPage::createViews()
{
    m_zoom = new PlanTransformController(this);
    m_zoom->zoomStep = 25.0;
    m_zoom->setZoomRange(minimumZoom, maximumZoom);
    connect(m_zoom, &PlanTransformController::zoomLevelChanged, this, [this](double percent) {
        storeZoomLevel(percent);
        storeScrollPositions();
    });

    m_dayView = createDayColumnView().release();
    setUpColumnView(m_dayView);
    m_weekView = createWeekColumnView().release();
    setUpColumnView(m_weekView);

    m_monthView = TovikScheduleGridView::createMonthView().release();
    setUpView(m_monthView);
    auto monthRenderer = std::make_unique<TovikScheduleRenderer>(m_colours.get());
    monthRenderer->setSingleLine(true);
    m_monthView->setRenderer(std::move(monthRenderer));
    connect(m_monthView, &Scheduling::AbstractView::selectionChanged, this,
            [this] { handOverSelection(m_monthView); });
    TovikScheduleMouseHandling* monthHandling = installMouseHandling(m_monthView);
    monthHandling->setSnapToItemEdges(false);
    connect(monthHandling, &TovikScheduleMouseHandling::dateSelected, this,
            [this](const QDate& date) {
                refreshDateWidgets(date);
                m_viewHelper->showDateInViews(date);
            });

    m_monthDayList = TovikScheduleGridView::createDayView().release();
    setUpView(m_monthDayList);
    installMouseHandling(m_monthDayList)->setEditingEnabled(false);
    m_monthDayList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_monthDayList->setRenderer(std::make_unique<TovikScheduleRenderer>(m_colours.get()));
    connect(m_monthDayList, &Scheduling::AbstractView::selectionChanged, this,
            [this] { handOverSelection(m_monthDayList); });

    m_monthPage = new QWidget;
    auto* monthLayout = new QHBoxLayout(m_monthPage);
    monthLayout->setContentsMargins(0, 0, 0, 0);
    monthLayout->addWidget(m_monthView, 1);
    monthLayout->addWidget(m_monthDayList, 0);

    m_viewStack = new QStackedWidget(this);
    m_viewStack->setContentsMargins(0, 0, 0, 0);
    m_viewStack->addWidget(m_dayView);
    m_viewStack->addWidget(m_weekView);
    m_viewStack->addWidget(m_monthPage);

    m_viewTypeControl = new TovikSegmentedControl(this);
    for (int type : {Day, Week, Month})
        m_viewTypeControl->addItem(QString(), type);
    connect(m_viewTypeControl, &SegmentedControl::clicked, this, &CalendarPage::setViewType);
}

void CalendarPage::createCalendarAndFilter()
{
    m_calendar = new Scheduling::CalendarWidget(
        std::make_unique<Scheduling::Calendar::MonthSelectNavigationBar>(), this);
    configureApplicationCalendar(*m_calendar);
    connect(m_calendar, &Scheduling::CalendarWidget::selectionChanged, this, [this] {
        const QDate date = m_calendar->selectedDate();
        refreshDateWidgets(date);
        m_viewHelper->setCurrentDate(date);
    });

    m_filter = new EventFilterWidget(engineTagModel(m_engine), engineSpaceModel(m_engine),
                                     m_colours.get(), this);
    connect(m_filter, &EventFilterWidget::tagSetVisibilityChanged, this,
            &CalendarPage::setTagSetVisible);
    connect(m_filter, &EventFilterWidget::spaceVisibilityChanged, this,
            &CalendarPage::setSpaceVisible);
}

void CalendarPage::buildLayout()
{
    auto* toolBar = new QToolBar(this);
    m_dateMoveActions->addActionTo(DateMoveActions::ActionKind::Previous, toolBar);
    m_dateMoveActions->addActionTo(DateMoveActions::ActionKind::Today, toolBar);
    m_dateMoveActions->addActionTo(DateMoveActions::ActionKind::Next, toolBar);
    toolBar->addWidget(createSpacer(toolBar));
    toolBar->addAction(m_zoom->zoomInAction());
    toolBar->addAction(m_zoom->zoomOutAction());
    toolBar->addWidget(m_viewTypeControl);
    toolBar->addWidget(createSpacer(toolBar));
    for (QAction* action :
         {m_newEventAction, m_editAction, static_cast<QAction*>(m_editPopoverAction),
          m_deleteAction, static_cast<QAction*>(m_deletePopoverAction)}) {
        toolBar->addAction(action);
        // A tool bar's buttons take no focus: the event buttons take it from Tab, so that an
        // event can be added, edited and deleted from the keyboard.
        if (QWidget* button = toolBar->widgetForAction(action))
            button->setFocusPolicy(Qt::TabFocus);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(m_calendar, 0);
    left->addWidget(m_filter, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(toolBar, 0);
    right->addWidget(m_viewStack, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);
}

void CalendarPage::updateActions()
{
    m_newEventAction->setEnabled(PendaxOperations::hasCapacity(scheduledEventArray, 1));
    const std::size_t count = m_selectedEvents.count();
    for (QAction* action : {m_editAction, static_cast<QAction*>(m_editPopoverAction)})
        action->setEnabled(count == 1);
    for (QAction* action :
         {m_deleteAction, static_cast<QAction*>(m_deletePopoverAction), m_deleteKeyAction})
        action->setEnabled(count >= 1);
    const Archive::ObjectId first = firstSelectedEvent();
    const bool series = first != Archive::INVALID_OBJECT && hasRecurrence(first);
    m_editPopoverAction->setVisible(series);
    m_deletePopoverAction->setVisible(series);
    m_editAction->setVisible(!series);
    m_deleteAction->setVisible(!series);
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(first);
    m_deleteWidget->setGeneratedFromTagRules(event && isRuleEvent(*event));
}

void CalendarPage::setSelectedEvents(const bitvector& selection)
{
    m_selectedEvents = selection;
    updateActions();
}

Archive::ObjectId CalendarPage::firstSelectedEvent() const
{
    const std::size_t first = m_selectedEvents.find_first();
    return first == bitvector::npos ? Archive::INVALID_OBJECT : Archive::ObjectId(first);
}

std::pair<Archive::ObjectId, QDate> CalendarPage::selectedOccurrence() const
{
    const auto occurrences = m_viewHelper->selectedOccurrencesOfViews();
    if (occurrences.empty())
        return {Archive::INVALID_OBJECT, QDate()};
    const Scheduling::EventInstance* first = *occurrences.begin();
    return {Archive::ObjectId(first->eventId), first->start.date()};
}

void CalendarPage::editSelectedEvent()
{
    emit editEvent(firstSelectedEvent());
}

void CalendarPage::removeSelectedEvent()
{
    const Archive::ObjectId first = firstSelectedEvent();
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (first == Archive::INVALID_OBJECT || !undo)
        return;
    auto command = std::make_unique<RemoveScheduledEventCommand>(first);
    undo->push(command);
}

void CalendarPage::deleteSelectedByShortcut()
{
    const Archive::ObjectId first = firstSelectedEvent();
    if (first != Archive::INVALID_OBJECT && hasRecurrence(first)) {
        const auto occurrence = selectedOccurrence();
        emit deleteRecurringEventShortcutActivated(occurrence.first, occurrence.second);
        return;
    }
    removeSelectedEvent();
}

void CalendarPage::editSelectedInstance()
{
    emit editEventInstance(firstSelectedEvent(), selectedOccurrence().second);
}

void CalendarPage::deleteSelectedInstance()
{
    const auto occurrence = selectedOccurrence();
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (std::unique_ptr<QUndoCommand> command =
            createDeleteEventInstanceCommand(occurrence.first, occurrence.second);
        command && undo)
        undo->push(command.release());
}

void CalendarPage::deleteSelectedAndFuture()
{
    const auto occurrence = selectedOccurrence();
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (std::unique_ptr<QUndoCommand> command =
            createDeleteFutureInstancesCommand(occurrence.first, occurrence.second);
        command && undo)
        undo->push(command.release());
}

QDate CalendarPage::currentDate() const
{
    return m_viewHelper->currentDate();
}

void CalendarPage::showDate(const QDate& date)
{
    refreshDateWidgets(date);
    m_viewHelper->setCurrentDate(date);
}

void CalendarPage::refreshDateWidgets(const QDate& date)
{
    writeViewState([&date](ScheduleViewState& state) { state.setDate(date); });
    const QSignalBlocker calendarBlocker(m_calendar);
    const QSignalBlocker movesBlocker(m_dateMoveActions.get());
    m_calendar->setSelectedDate(date);
    m_dateMoveActions->setDate(date);
}

void CalendarPage::setViewType(int type)
{
    m_zoom->zoomInAction()->setEnabled(type != Month);
    m_zoom->zoomOutAction()->setEnabled(type != Month);
    applyViewType(type);
    writeViewState([type](ScheduleViewState& state) { state.setViewType(std::uint8_t(type)); });
}

void CalendarPage::applyViewType(int type)
{
    const QSignalBlocker blocker(m_viewTypeControl);
    m_viewTypeControl->setCurrentIndex(type);
    m_viewStack->setCurrentIndex(type);
    if (type >= Day && type <= Month)
        m_dateMoveActions->setUnit(DateMoveActions::Unit(type));
}

void CalendarPage::storeZoomLevel(double percent)
{
    writeViewState([percent](ScheduleViewState& state) { state.setZoomLevel(percent); });
}

void CalendarPage::storeScrollPositions()
{
    const auto state =
        Archive::ConstObjectPtr<ScheduleViewState>::find(ScheduleViewState::singletonId);
    const int type = state ? state->viewType() : Week;
    TovikScheduleColumnView* view = type == Day ? m_dayView : type == Week ? m_weekView : nullptr;
    if (!view)
        return;
    storeHorizontalScroll(view->horizontalScrollBar()->value());
    storeVerticalScroll(view->verticalScrollBar()->value());
}

void CalendarPage::storeHorizontalScroll(int value)
{
    writeViewState([value](ScheduleViewState& state) { state.setHorizontalScroll(value); });
    for (TovikScheduleColumnView* view : {m_dayView, m_weekView})
        view->horizontalScrollBar()->setValue(value);
}

void CalendarPage::storeVerticalScroll(int value)
{
    writeViewState([value](ScheduleViewState& state) { state.setVerticalScroll(value); });
    for (TovikScheduleColumnView* view : {m_dayView, m_weekView})
        view->verticalScrollBar()->setValue(value);
}

void CalendarPage::setTagSetVisible(Archive::ObjectId tagSetId, bool visible)
{
    writeViewState([tagSetId, visible](ScheduleViewState& state) {
        state.setTagSetVisible(tagSetId, visible);
    });
}

void CalendarPage::setSpaceVisible(Archive::ObjectId spaceId, bool visible)
{
    writeViewState(
        [spaceId, visible](ScheduleViewState& state) { state.setSpaceVisible(spaceId, visible); });
}

void CalendarPage::writeViewState(const std::function<void(ScheduleViewState&)>& edit)
{
    Archive::runInTransaction(
        [&edit] {
            auto state =
                Archive::ObjectPtr<ScheduleViewState>::edit(ScheduleViewState::singletonId);
            if (!state)
                throw Archive::archive_exception(Archive::ErrorCode::FindError,
                                                 ScheduleViewState::singletonId,
                                                 getArrayIdForType<ScheduleViewState>());
            edit(*state);
        },
        [] {
            if (ArchiveCommand::errorHandler)
                ArchiveCommand::errorHandler(CalendarPage::tr("Schedule helper"));
        });
}

void CalendarPage::restoreViewState()
{
    const auto found =
        Archive::ConstObjectPtr<ScheduleViewState>::find(ScheduleViewState::singletonId);
    // A copy: the stores that the steps below cause must not change what is restored.
    const ScheduleViewState state = found ? *found : ScheduleViewState();
    const QDate date = state.date().isValid() ? state.date() : QDate::currentDate();
    refreshDateWidgets(date);
    m_viewHelper->setCurrentDate(date);
    applyViewType(state.viewType());
    m_zoom->setZoomLevel(qBound(minimumZoom, state.zoomLevel(), maximumZoom));
    m_zoom->zoomInAction()->setEnabled(state.viewType() != Month);
    m_zoom->zoomOutAction()->setEnabled(state.viewType() != Month);
    for (TovikScheduleColumnView* view : {m_dayView, m_weekView}) {
        view->horizontalScrollBar()->setValue(state.horizontalScroll());
        view->verticalScrollBar()->setValue(state.verticalScroll());
    }
}

void CalendarPage::revealEvent(Archive::ObjectId eventId)
{
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId);
    if (!event)
        return;
    if (event->targetType() == Tovik::SchedulingEvent::sceneTarget) {
        if (const auto scene = Archive::ConstObjectPtr<Scene>::find(event->targetId()))
            setSpaceVisible(scene->location().spaceId, true);
    } else if (event->targetType() == Tovik::SchedulingEvent::tagTarget) {
        setTagSetVisible(UsageTracker::getTagSetForTag(event->targetId()), true);
    }
    const auto range = m_viewHelper->loadedRange();
    if (!range.first.isValid() || !range.second.isValid())
        return;
    const auto sun = TovikOperations::makeSiteSunTimes();
    const auto outside = [&range](const QDateTime& at) {
        return !at.isValid() || at.date() < range.first || at.date() > range.second;
    };
    if (outside(event->getStartDateTime(*sun)) && outside(event->getEndDateTime(*sun)) &&
        Scheduling::countOccurrences(*event, *sun, range.first, range.second) == 0) {
        const QDate start = event->extent().getStartDate();
        refreshDateWidgets(start);
        m_viewHelper->setCurrentDate(start);
    }
}

void CalendarPage::showInstanceChangeRefused(Archive::ObjectId eventId, const QDate& rejectedDate)
{
    const QString date = QLocale::system().toString(rejectedDate, QLocale::ShortFormat);
    const QVariant answer =
        execMessage(tr("You cannot modify an event instance to begin on an exception date"),
                    tr("%1 is marked as an exception for this event. Please edit the recurrence "
                       "exceptions for this event series and then try again.")
                        .arg(date),
                    {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
                     HelperMenuPageEntry{tr("Edit event recurrence"), QString(), 2, true}});
    if (answer.toBool())
        emit editEventProperty(eventId, Scheduling::EventSummaryProperty::Recurrence);
}

bool CalendarPage::acceptZoomShortcut(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isScheduleZoomInKey(key) && !key->matches(QKeySequence::ZoomOut))
        return false;
    event->accept();
    return true;
}

bool CalendarPage::triggerZoomKey(QKeyEvent* event, PlanTransformController* zoom)
{
    QAction* action = nullptr;
    if (isScheduleZoomInKey(event))
        action = zoom->zoomInAction();
    else if (event->matches(QKeySequence::ZoomOut))
        action = zoom->zoomOutAction();
    if (!action)
        return false;
    if (action->isEnabled())
        action->trigger();
    return true;
}

bool CalendarPage::event(QEvent* event)
{
    if (acceptZoomShortcut(event))
        return true;
    if (event->type() == QEvent::FontChange && m_calendar)
        m_calendar->setMinimumCellSize(calendarCellSize(font()));
    return HelperPage::event(event);
}

void CalendarPage::keyPressEvent(QKeyEvent* event)
{
    if (!triggerZoomKey(event, m_zoom))
        HelperPage::keyPressEvent(event);
}

void CalendarPage::retranslate()
{
    StyleHooks::setActionText(m_newEventAction, tr("Add..."), tr("Create a new event"));
    for (QAction* action : {m_editAction, static_cast<QAction*>(m_editPopoverAction)})
        StyleHooks::setActionText(action, tr("Edit..."), tr("Configure the selected event"));
    for (QAction* action : {m_deleteAction, static_cast<QAction*>(m_deletePopoverAction)})
        StyleHooks::setActionText(action, tr("Delete"), tr("Remove the selected event"));
    m_dateMoveActions->retranslate();
    m_zoom->retranslate();
    m_viewTypeControl->setItemText(Day, tr("Day"));
    m_viewTypeControl->setItemText(Week, tr("Week"));
    m_viewTypeControl->setItemText(Month, tr("Month"));
}

void CalendarPage::updateStyle()
{
    const QList<QPair<QIcon::Mode, QIcon::State>> variants = {{QIcon::Normal, QIcon::Off},
                                                              {QIcon::Disabled, QIcon::Off}};
    m_newEventAction->setIcon(createThemeIcon(u"add", variants));
    for (QAction* action : {m_editAction, static_cast<QAction*>(m_editPopoverAction)})
        action->setIcon(createThemeIcon(u"edit", variants));
    for (QAction* action : {m_deleteAction, static_cast<QAction*>(m_deletePopoverAction)})
        action->setIcon(createThemeIcon(u"delete", variants));
    m_zoom->zoomInAction()->setIcon(createThemeIcon(u"zoom_in", variants));
    m_zoom->zoomOutAction()->setIcon(createThemeIcon(u"zoom_out", variants));
    m_dateMoveActions->updateStyle(style(), devicePixelRatioF());
}
