#include "widgets/scene/timeline/timeline_context_widget.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timeline_element_time_widget.h"
#include "widgets/scene/timeline/timeline_engine_services.h"
#include "widgets/scene/timeline/timeline_rows_widget.h"
#include "widgets/scene/timeline/timeline_widget.h"
#include "widgets/scene/timeline/timescale_model.h"
#include "widgets/scene/timeline/timescale_widget.h"

#include "appengine/selection_engine_services.h"
#include "appengine/space_group_cache.h"
#include "appengine/tovik_app_engine.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

TimelineContextWidget::TimelineContextWidget(TovikAppEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine)
{
    SceneEditor& sceneEditor = *engineSceneEditor(engine);
    TimeCursor& cursor = *engineTimeCursor(engine);
    TovikTimelineElEditor& elements = sceneEditor.elementEditor();
    m_timescaleWidget = new TimescaleWidget(sceneEditor.timescaleModel(), elements, cursor);
    m_rowsWidget = new TimelineRowsWidget(sceneEditor.rowModel(), *engineSpaceMetaData(engine),
                                          engine.spaceGroupCache(), rowHeight);
    m_timelineWidget =
        new TimelineWidget(sceneEditor.rowModel(), elements, engineTimelineElementPainter(engine),
                           sceneEditor.timescaleModel(), cursor, rowHeight);
    m_timeWidget = new TimelineElementTimeWidget(sceneEditor);
    m_timeWidget->setFixedWidth(timeColumnWidth);
    m_scrollBar = new QScrollBar(Qt::Vertical);
    m_scrollBar->setSingleStep(rowHeight);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addSpacing(m_timescaleWidget->sizeHint().height());
    leftLayout->addWidget(m_rowsWidget, 1);

    auto* view = new QWidget;
    auto* grid = new QGridLayout(view);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_timescaleWidget, 0, 0);
    grid->addWidget(m_timelineWidget, 1, 0);
    grid->addWidget(m_scrollBar, 1, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    auto* right = new QWidget;
    auto* rightLayout = new QHBoxLayout(right);
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    rightLayout->setContentsMargins(0, 0, std::max(0, spacing), 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(view, 1);
    rightLayout->addSpacing(std::max(0, spacing));
    rightLayout->addWidget(m_timeWidget);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    setFocusProxy(m_timelineWidget);

    connect(&sceneEditor, &SceneEditor::currentSceneChanged, this, [this](int sceneId) {
        if (sceneId == -1)
            if (TimeCursor* timeCursor = engineTimeCursor(m_engine))
                timeCursor->clear();
    });
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_rowsWidget->setScrollOffset(value);
        m_timelineWidget->setScrollOffset(value);
    });
    // Opening another scene changes the rows without a resize.
    connect(&sceneEditor.rowModel(), &TimelineRowModel::modelReset, this,
            &TimelineContextWidget::updateScrollRange);
}

TimelineContextWidget::~TimelineContextWidget() = default;

void TimelineContextWidget::updateScrollRange()
{
    SceneEditor* sceneEditor = engineSceneEditor(m_engine);
    const int rows = sceneEditor ? int(sceneEditor->rowModel().rows().size()) : 0;
    const int height = m_rowsWidget->height();
    const int overflow = rows * rowHeight - height;
    m_scrollBar->setPageStep(height);
    m_scrollBar->setMaximum(std::max(0, overflow));
    m_scrollBar->setVisible(overflow > 0);
}

void TimelineContextWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateScrollRange();
}

void TimelineContextWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateScrollRange();
}

void TimelineContextWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    if (std::abs(delta.y()) < std::abs(delta.x())) {
        if (SceneEditor* sceneEditor = engineSceneEditor(m_engine)) {
            TimescaleModel& timescale = sceneEditor->timescaleModel();
            const std::int64_t span = timescale.visibleEnd() - timescale.visibleStart();
            timescale.scrollTo(timescale.visibleStart() + std::int64_t(delta.x()) * span / 120);
        }
        event->accept();
        return;
    }
    QCoreApplication::sendEvent(m_scrollBar, event);
}
