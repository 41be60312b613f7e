#include "helpers/edit_event_time_page.h"

#include "helpers/calendar_page.h"
#include "helpers/date_move_actions.h"
#include "helpers/edit_end_time_widget.h"
#include "helpers/edit_recurrences_widget.h"
#include "helpers/edit_start_time_widget.h"
#include "helpers/schedule_colour_scheme.h"
#include "helpers/tovik_schedule_column_view.h"
#include "helpers/tovik_schedule_renderer.h"

#include "widgets/theme_icons.h"
#include "widgets/tovik_title_label.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "models/item_model_engine_services.h"
#include "models/schedule_tag_set_model.h"

#include "commands/operations/schedule_operations.h"

#include "appengine/selection_engine_services.h"
#include "appengine/usage_tracker.h"

#include "model/programming/scene.h"

#include "scheduling/astronomical_time_source.h"
#include "scheduling/scheduling_event.h"
#include "scheduling/views/model_view_helper.h"

#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/semi_scroll_area.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

Archive::ConstObjectPtr<Tovik::SchedulingEvent> findScheduledEvent(Archive::ObjectId id)
{
    return Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(id);
}

} // namespace

EditEventTimePage::EditEventTimePage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper, std::make_unique<HelperUndoManager>(engine)), m_engine(engine),
      m_colours(std::make_unique<ScheduleColourScheme>(engineSpaceMetaData(engine)))
{
    m_dateMoveActions = std::make_unique<DateMoveActions>();
    m_dateMoveActions->setUnit(DateMoveActions::Unit::Day);
    connect(m_dateMoveActions.get(), &DateMoveActions::dateSelected, this,
            &EditEventTimePage::goToDate);
    m_goToStartAction = new QAction(this);
    connect(m_goToStartAction, &QAction::triggered, this, &EditEventTimePage::goToStart);
    m_goToEndAction = new QAction(this);
    connect(m_goToEndAction, &QAction::triggered, this, &EditEventTimePage::goToEnd);
    createEditors();
    createView();
    updateStyle();
    retranslate();
    if (ScheduleTagSetModel* model = engineScheduleTagSetModel(engine))
        connect(model, &Scheduling::AbstractModel::scheduleChanged, this,
                &EditEventTimePage::reselectEvent);
}

EditEventTimePage::~EditEventTimePage()
{
    // The view's renderer reads the colour scheme; the view leaves the helper first.
    for (const auto& entry : std::map<int, Scheduling::AbstractView*>(m_viewHelper->views()))
        m_viewHelper->removeView(entry.first);
    delete m_scheduleView;
}

void EditEventTimePage::createEditors()
{
    m_title = new TovikTitleLabel;
    m_startEditor = new EditStartTimeWidget(m_engine);
    m_endEditor = new EditEndTimeWidget(m_engine);
    m_recurrencesEditor = new EditRecurrencesWidget(m_engine);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_title);
    column->addWidget(m_startEditor);
    column->addItem(createHelperSpacer());
    column->addWidget(m_endEditor);
    column->addItem(createHelperSpacer());
    column->addWidget(m_recurrencesEditor);
    column->addStretch(1);
    m_editorsArea = new SemiScrollArea(Qt::Vertical, this);
    m_editorsArea->setFrameShape(QFrame::NoFrame);
    m_editorsArea->setFillViewport(true);
    m_editorsArea->setWidget(inner);
    // While the scroll bar is hidden its room stays free, so that a bar appearing for taller
    // content does not narrow the editors under the user.
    QScrollBar* bar = m_editorsArea->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int minimum, int maximum) {
        const int room = maximum > minimum ? 0 : bar->sizeHint().width();
        m_editorsArea->setViewportMargins(0, 0, room, 0);
    });
    m_editorsArea->setViewportMargins(0, 0, bar->sizeHint().width(), 0);
    setFocusProxy(m_startEditor);
}

void EditEventTimePage::createView()
{
    m_zoom = new PlanTransformController(this);
    m_zoom->setZoomRange(0, 400);
    m_zoom->setZoomLevel(0);
    m_zoom->zoomStep = 25.0;

    m_scheduleView = CalendarPage::createDayColumnView().release();
    m_scheduleView->setFrameShape(QFrame::NoFrame);
    m_scheduleView->setContentsMargins(0, 0, 0, 0);
    m_scheduleView->setVerticalScale(2.0);
    m_scheduleView->addDayAndDateHeader();
    m_scheduleView->setReadOnly(true);
    m_scheduleView->setZoomController(m_zoom);
    m_scheduleView->setRenderer(std::make_unique<TovikScheduleRenderer>(m_colours.get()));
    m_viewHelper = std::make_unique<Scheduling::ModelViewHelper>(nullptr);
    m_viewHelper->setModel(engineScheduleTagSetModel(m_engine));
    m_viewHelper->addView(m_scheduleView);

    auto* toolBar = new QToolBar(this);
    toolBar->addAction(m_zoom->zoomInAction());
    toolBar->addAction(m_zoom->zoomOutAction());
    auto* spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    toolBar->addWidget(spacer);
    m_dateMoveActions->addActionTo(DateMoveActions::ActionKind::Previous, toolBar);
    toolBar->addAction(m_goToStartAction);
    toolBar->addAction(m_goToEndAction);
    m_dateMoveActions->addActionTo(DateMoveActions::ActionKind::Next, toolBar);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(toolBar);
    right->addWidget(m_scheduleView);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editorsArea, 2);
    layout->addLayout(right, 1);
}

void EditEventTimePage::setEvent(Archive::ObjectId eventId, std::uint8_t generatorKind,
                                 const QDate& instanceDate)
{
    m_eventId = eventId;
    m_instanceDate = instanceDate;
    m_startEditor->setEvent(eventId, generatorKind, instanceDate);
    m_endEditor->setEvent(eventId, generatorKind, instanceDate);
    m_recurrencesEditor->setEvent(eventId, generatorKind, instanceDate);
    goToStart();
}

void EditEventTimePage::focusEditor(int editor)
{
    QWidget* panels[] = {m_startEditor, m_endEditor, m_recurrencesEditor};
    if (editor < 0 || editor > 2)
        return;
    QWidget* panel = panels[editor];
    panel->setFocus();
    m_editorsArea->ensureVisible(panel->y(), panel->height());
}

void EditEventTimePage::refreshEditors()
{
    for (ScheduledEventEditor* panel : {static_cast<ScheduledEventEditor*>(m_startEditor),
                                        static_cast<ScheduledEventEditor*>(m_endEditor),
                                        static_cast<ScheduledEventEditor*>(m_recurrencesEditor)}) {
        if (panel->eventId() != Archive::INVALID_OBJECT)
            panel->refresh(panel->eventId());
    }
    reselectEvent();
    emit validityChanged();
}

void EditEventTimePage::reselectEvent()
{
    if (m_eventId == Archive::INVALID_OBJECT)
        return;
    if (m_instanceDate.isValid())
        m_viewHelper->selectOccurrence(std::int32_t(m_eventId), m_instanceDate);
    else
        m_viewHelper->selectEvent(std::int32_t(m_eventId));
}

void EditEventTimePage::goToDate(const QDate& date)
{
    {
        const QSignalBlocker blocker(m_dateMoveActions.get());
        m_dateMoveActions->setDate(date);
    }
    m_viewHelper->setCurrentDate(date);
    reselectEvent();
}

void EditEventTimePage::goToStart()
{
    const auto event = findScheduledEvent(m_eventId);
    if (!event)
        return;
    const Scheduling::Extent extent =
        m_instanceDate.isValid() ? event->instanceExtent(m_instanceDate) : event->extent();
    goToDate(extent.getStartDate());
}

void EditEventTimePage::goToEnd()
{
    const auto event = findScheduledEvent(m_eventId);
    if (!event)
        return;
    const Scheduling::Extent extent =
        m_instanceDate.isValid() ? event->instanceExtent(m_instanceDate) : event->extent();
    goToDate(extent.getEndDate());
}

bool EditEventTimePage::setObjectShown(bool shown)
{
    ScheduleTagSetModel* model = engineScheduleTagSetModel(m_engine);
    const auto event = findScheduledEvent(m_eventId);
    if (!model || !event)
        return false;
    if (event->targetType() == Tovik::SchedulingEvent::sceneTarget) {
        const auto scene = Archive::ConstObjectPtr<Scene>::find(event->targetId());
        if (!scene)
            return false;
        const std::uint32_t space = scene->location().spaceId;
        const bool was =
            space < model->visibleSpaces().size() && model->visibleSpaces().test(space);
        model->setSpaceVisible(space, shown);
        return was;
    }
    if (event->targetType() == Tovik::SchedulingEvent::tagTarget) {
        const std::uint32_t tagSet = UsageTracker::getTagSetForTag(event->targetId());
        const bool was =
            tagSet < model->visibleTagSets().size() && model->visibleTagSets().test(tagSet);
        model->setTagSetVisible(tagSet, shown);
        return was;
    }
    return false;
}

void EditEventTimePage::enter()
{
    refreshEditors();
    m_objectWasShown = setObjectShown(true);
    m_validationArmed = false;
}

bool EditEventTimePage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Finish) {
        m_validationArmed = true;
        emit validityChanged();
        if (!isValid())
            return false;
    }
    setObjectShown(m_objectWasShown);
    m_startEditor->setExceptionErrorVisible(false);
    m_endEditor->setEndErrorVisible(false);
    return true;
}

bool EditEventTimePage::isValid() const
{
    return !m_validationArmed || checkEvent();
}

bool EditEventTimePage::checkEvent() const
{
    const auto event = findScheduledEvent(m_eventId);
    if (!event)
        return false;
    const auto sun = TovikOperations::makeSiteSunTimes();
    const auto endsAfterStart = [&event, &sun](const QDate& seriesDate) {
        const Scheduling::Extent extent = event->instanceExtent(seriesDate);
        if (extent.getEndType() == Scheduling::EventEndType::Auto)
            return true;
        const auto times = event->getInstanceDateTimes(seriesDate, *sun);
        return times.first.isValid() && times.second.isValid() && times.second > times.first;
    };
    if (m_instanceDate.isValid()) {
        const bool onException = event->isExceptionForSeriesDate(m_instanceDate);
        m_startEditor->setExceptionErrorVisible(onException);
        const bool endOk = endsAfterStart(m_instanceDate);
        m_endEditor->setEndErrorVisible(!endOk);
        return endOk && !onException;
    }
    const bool endOk = endsAfterStart(event->extent().getStartDate());
    m_endEditor->setEndErrorVisible(!endOk);
    return endOk && event->isRecurrenceEndValid() && event->recurrencePattern().isValid();
}

void EditEventTimePage::retranslate()
{
    m_title->setText(tr("Set the event's time"));
    m_goToStartAction->setToolTip(tr("Go to start of event"));
    m_goToEndAction->setToolTip(tr("Go to end of event"));
    m_dateMoveActions->retranslate();
    m_zoom->retranslate();
}

void EditEventTimePage::updateStyle()
{
    const QList<QPair<QIcon::Mode, QIcon::State>> variants = {{QIcon::Normal, QIcon::Off},
                                                              {QIcon::Disabled, QIcon::Off}};
    m_zoom->zoomInAction()->setIcon(createThemeIcon(u"zoom_in", variants));
    m_zoom->zoomOutAction()->setIcon(createThemeIcon(u"zoom_out", variants));
    m_goToStartAction->setIcon(createThemeIcon(u"go_to_schedule_start", variants));
    m_goToEndAction->setIcon(createThemeIcon(u"go_to_schedule_end", variants));
    m_dateMoveActions->updateStyle(style(), devicePixelRatioF());
}

bool EditEventTimePage::event(QEvent* event)
{
    return CalendarPage::acceptZoomShortcut(event) || HelperPage::event(event);
}

void EditEventTimePage::keyPressEvent(QKeyEvent* event)
{
    if (!CalendarPage::triggerZoomKey(event, m_zoom))
        HelperPage::keyPressEvent(event);
}

void EditEventTimePage::showEvent(QShowEvent* event)
{
    HelperPage::showEvent(event);
    reselectEvent();
}
