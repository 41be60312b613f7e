#include "helpers/configure_tags/opening_times_tags_widget.h"

#include "helpers/configure_tags/date_agnostic_week_date_mapper.h"
#include "helpers/schedule_colour_scheme.h"
#include "helpers/tovik_schedule_column_view.h"
#include "helpers/tovik_schedule_renderer.h"

#include "widgets/theme_icons.h"

#include "commands/open_period_commands.h"
#include "commands/tovik_undo_manager.h"

#include "models/item_model_engine_services.h"
#include "models/opening_times_model.h"

#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"

#include "zelkor_widgets/plan_transform_controller.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Ctrl+= zooms in beside the platform's own zoom-in keys.
bool isZoomInKey(QKeyEvent* event)
{
    return event->matches(QKeySequence::ZoomIn) ||
           (event->key() == Qt::Key_Equal && event->modifiers() == Qt::ControlModifier);
}

} // namespace

OpeningTimesTagsWidget::OpeningTimesTagsWidget(TovikAppEngine& engine, QWidget* parent)
    : ConfigureTagSetWidget(engine, parent), m_engine(engine),
      m_colours(std::make_unique<ScheduleColourScheme>(engineSpaceMetaData(engine)))
{
    createActions();
    createView();
    createToolBar();
    reloadPeriods();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header, 0);
    layout->addWidget(m_toolBar, 0);
    layout->addWidget(m_view, 1);
    setFocusProxy(m_view);
    updateIcons();
    retranslate();
}

OpeningTimesTagsWidget::~OpeningTimesTagsWidget()
{
    // The view's renderer reads the colour scheme: the view goes first.
    delete m_view;
}

void OpeningTimesTagsWidget::createActions()
{
    m_addAction = new QAction(this);
    connect(m_addAction, &QAction::triggered, this,
            [this] { emit addPeriod(TimeRangeInWeek(1, QTime(9, 0), 1, QTime(17, 0))); });
    m_editAction = new QAction(this);
    connect(m_editAction, &QAction::triggered, this, [this] {
        const std::size_t first = m_selection.find_first();
        emit editPeriod(first == bitvector::npos ? -1 : Archive::ObjectId(first));
    });
    m_deleteAction = new QAction(this);
    m_deleteAction->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    m_deleteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QWidget::addAction(m_deleteAction);
    connect(m_deleteAction, &QAction::triggered, this,
            &OpeningTimesTagsWidget::deleteSelectedPeriods);
    updateActions();
}

void OpeningTimesTagsWidget::createView()
{
    m_header = new QLabel(this);
    m_header->setWordWrap(true);

    m_zoom = new PlanTransformController(this);
    m_zoom->setZoomRange(0, 400);
    m_zoom->setZoomLevel(0);
    m_zoom->zoomStep = 25.0;

    m_view = new TovikScheduleColumnView(this);
    m_view->setDateMapper(std::make_unique<DateAgnosticWeekDateMapper>());
    m_view->addDayOfWeekHeader();
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setContentsMargins(0, 0, 0, 0);
    m_view->setAttribute(Qt::WA_MouseTracking);
    m_view->setVerticalScale(2);
    m_view->setZoomController(m_zoom);

    auto renderer = std::make_unique<TovikScheduleRenderer>(m_colours.get());
    renderer->setDateFormat(QStringLiteral("dddd"));
    m_view->setRenderer(std::move(renderer));

    auto handler = std::make_unique<OpeningTimesMouseHandler>(m_engine, tagSetId());
    m_mouseHandler = handler.get();
    connect(m_mouseHandler, &OpeningTimesMouseHandler::addNewPeriod, this,
            &OpeningTimesTagsWidget::addPeriod);
    connect(m_mouseHandler, &OpeningTimesMouseHandler::editPeriod, this,
            &OpeningTimesTagsWidget::editPeriod);
    m_view->setMouseHandler(std::move(handler));

    if (OpeningTimesModel* model = engineOpeningTimesModel(m_engine))
        connect(model, &OpeningTimesModel::itemsChanged, this,
                &OpeningTimesTagsWidget::reloadPeriods);
    connect(m_view, &Scheduling::AbstractView::selectionChanged, this,
            &OpeningTimesTagsWidget::setSelection);
}

void OpeningTimesTagsWidget::createToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->addAction(m_zoom->zoomInAction());
    m_toolBar->addAction(m_zoom->zoomOutAction());
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(m_addAction);
    m_toolBar->addAction(m_editAction);
    m_toolBar->addAction(m_deleteAction);
}

void OpeningTimesTagsWidget::reloadPeriods()
{
    m_view->clearItems();
    if (OpeningTimesModel* model = engineOpeningTimesModel(m_engine))
        for (const Scheduling::EventInstance& occurrence : model->items())
            m_view->addOccurrence(occurrence);
    m_view->itemsAdded();
}

void OpeningTimesTagsWidget::setSelection(const bitvector& selection)
{
    m_selection = selection;
    updateActions();
}

void OpeningTimesTagsWidget::updateActions()
{
    m_deleteAction->setEnabled(m_selection.any());
    m_editAction->setEnabled(m_selection.count() == 1);
}

void OpeningTimesTagsWidget::deleteSelectedPeriods()
{
    TovikUndoManager* undo = undoManager();
    if (!undo)
        return;
    // An empty selection or no tag set makes the command invalid; the manager drops it.
    auto command = std::make_unique<DeleteOpenPeriodCommand>(bitvector(m_selection), tagSetId());
    undo->push(command);
}

void OpeningTimesTagsWidget::setTagSet(std::int32_t tagSetId)
{
    refresh(tagSetId);
    m_mouseHandler->setTagSetId(tagSetId);
}

void OpeningTimesTagsWidget::refresh(std::int32_t tagSetId)
{
    Q_UNUSED(tagSetId);
    m_colours->clearTagSetColours();
    reloadPeriods();
}

void OpeningTimesTagsWidget::retranslate()
{
    m_zoom->retranslate();
    StyleHooks::setActionText(m_addAction, tr("Add"), tr("Create a new open period"));
    StyleHooks::setActionText(m_editAction, tr("Edit"), tr("Modify the selected open period"));
    StyleHooks::setActionText(m_deleteAction, tr("Delete"), tr("Remove the selected open periods"));
    m_header->setText(tr("Configure your default opening times here:"));
}

void OpeningTimesTagsWidget::updateIcons()
{
    const QList<QPair<QIcon::Mode, QIcon::State>> normal = {{QIcon::Normal, QIcon::Off}};
    const QList<QPair<QIcon::Mode, QIcon::State>> normalAndDisabled = {
        {QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_addAction->setIcon(createThemeIcon(u"add", normal));
    m_editAction->setIcon(createThemeIcon(u"edit", normalAndDisabled));
    m_deleteAction->setIcon(createThemeIcon(u"delete", normalAndDisabled));
    m_zoom->zoomInAction()->setIcon(createThemeIcon(u"zoom_in", normalAndDisabled));
    m_zoom->zoomOutAction()->setIcon(createThemeIcon(u"zoom_out", normalAndDisabled));
}

bool OpeningTimesTagsWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isZoomInKey(key) || key->matches(QKeySequence::ZoomOut)) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::StyleChange)
        updateIcons();
    return ConfigureTagSetWidget::event(event);
}

void OpeningTimesTagsWidget::keyPressEvent(QKeyEvent* event)
{
    if (isZoomInKey(event))
        m_zoom->zoomInAction()->trigger();
    else if (event->matches(QKeySequence::ZoomOut))
        m_zoom->zoomOutAction()->trigger();
    else
        QWidget::keyPressEvent(event);
}
