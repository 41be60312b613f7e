#include "patch/patch_view.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_view_existing_fixture_painter.h"
#include "patch/patch_view_new_fixture_painter.h"
#include "patch/patch_view_patch_record_drag_handler.h"
#include "patch/patch_view_renderer.h"
#include "patch/patch_view_selection_handler.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "commands/unpatch_fixtures_command.h"

#include "widgets/theme_icons.h"
#include "widgets/util/patch_records_mime_data.h"

#include "plan/fixture_selection_mime_data.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_app_engine.h"

#include "output/live_output_manager.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/object_display_names.h"

#include "archive/object_access.h"

#include "zelkor_widgets/action_tool_tip.h"
#include "zelkor_widgets/auto_scroll_controller.h"

#include "zelkor_core/app/selection_manager.h"
#include "zelkor_core/painting_helpers.h"

#include <QAction>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

PatchView::AbstractMouseHandler::~AbstractMouseHandler() = default;

PatchView::PatchView(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_engine(engine), m_model(enginePatchModel(engine))
{
    m_actions.selectAllAction = new QAction(this);
    m_actions.unpatchAction = new QAction(this);
    m_actions.selectAllAction->setEnabled(false);
    m_actions.unpatchAction->setEnabled(false);
    m_geometry.cellHeight = int(scaledPixels(double(m_geometry.baseCellSize)));
    m_geometry.cellWidth = m_geometry.cellHeight * 4 / 3;
    m_geometry.contentWidth = m_geometry.cellWidth;
    m_geometry.contentHeight = m_geometry.channelCount * m_geometry.cellHeight;
    m_scroll.autoScroll = new AutoScrollController(this, this);
    m_selectionHandler = std::make_unique<SelectionHandler>(engine, *this);
    m_currentHandler = m_selectionHandler.get();
    m_newFixturePainter = std::make_unique<NewFixturePainter>(engine, *this);
    m_existingFixturePainter = std::make_unique<ExistingFixturePainter>(engine, *this);
    m_dragHandler = std::make_unique<PatchRecordDragHandler>(engine, *this);
    m_renderer = std::make_unique<Renderer>(engine, *this);
    m_renderer->resetCaches();
    m_dragRunner = [](QDrag& drag) {
        return drag.exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    };

    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::WheelFocus);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    setAttribute(Qt::WA_MouseTracking);
    viewport()->setMouseTracking(true);
    applyStyle();

    connect(m_actions.selectAllAction, &QAction::triggered, this,
            [this] { m_selectionHandler->setAll(true); });
    connect(m_actions.unpatchAction, &QAction::triggered, this, &PatchView::unpatchSelected);
    if (m_model) {
        connect(m_model, &PatchModel::universeAboutToChange, this,
                [this] { m_selection.resize(0); });
        connect(m_model, &PatchModel::patchChanged, this, &PatchView::onPatchChanged);
        connect(m_model, &PatchModel::universeChanged, this, &PatchView::onUniverseChanged);
        onPatchChanged();
    }
    if (ItemUnderMouse* hover = engineItemUnderMouse(engine))
        connect(hover, &ItemUnderMouse::changed, this, &PatchView::updateViewport);
    if (FixturePainter* painter = engineFixturePainter(engine)) {
        connect(painter, &FixturePainterAccess::policyChanged, this, &PatchView::choosePainter);
        choosePainter();
    }
}

PatchView::~PatchView()
{
    stopAutoScroll();
}

int PatchView::channelAt(const QPoint& viewportPoint) const
{
    const QPoint p = viewportPoint + m_scroll.scrollOffset;
    if (p.x() < 0 || p.y() < 0)
        return -1;
    const int column = p.x() / m_geometry.cellWidth;
    if (column >= m_geometry.columns)
        return -1;
    const int channel = column + m_geometry.columns * (p.y() / m_geometry.cellHeight);
    return channel < m_geometry.channelCount ? channel : -1;
}

int PatchView::clampedChannelAt(const QPoint& viewportPoint) const
{
    const QPoint p = viewportPoint + m_scroll.scrollOffset;
    if (p.x() < 0 || p.y() < 0)
        return -1;
    const int columns = std::max(1, m_geometry.columns);
    const int rows = (m_geometry.channelCount + columns - 1) / columns;
    const int x = std::min(p.x(), m_geometry.cellWidth * columns - 1);
    const int y = std::min(p.y(), m_geometry.cellHeight * std::max(1, rows) - 1);
    const int channel = x / m_geometry.cellWidth + columns * (y / m_geometry.cellHeight);
    return std::min(channel, m_geometry.channelCount - 1);
}

std::function<void(const PatchRecordContainer&)> PatchView::selectPatchedCallback() const
{
    QPointer<PatchView> view(const_cast<PatchView*>(this));
    return [view](const PatchRecordContainer& records) {
        if (view)
            view->selectPatched(records);
    };
}

void PatchView::selectPatched(const PatchRecordContainer& records)
{
    // The patch may reach the model only after the command's commit; the records then wait
    // for the rebuild.
    m_pendingSelection.reset();
    if (!m_model)
        return;
    bool shown = true;
    for (const PatchRecordContainer::Entry& record : records) {
        const auto entry = m_model->entryAtChannel(record.address);
        shown = shown && record.universeId == m_model->universeId() &&
                entry != m_model->entries().end() && entry->fixtureId == record.fixtureId &&
                entry->address == record.address;
    }
    if (!shown)
        m_pendingSelection = std::make_unique<PatchRecordContainer>(records);
    m_selectionHandler->selectRecords(records);
}

void PatchView::startPatchDrag(const QPoint& pressPoint)
{
    if (!m_model || m_outgoingDrag)
        return;
    const std::int32_t lowest = m_model->lowestAddress(m_selection);
    const std::size_t count = m_selection.count();
    if (lowest < 0 || count == 0)
        return;
    const int channel = channelAt(pressPoint);
    const int grabOffset = channel < 0 ? 0 : channel - lowest;
    PatchRecordsMimeData* data = nullptr;
    FixturePainter* painter = engineFixturePainter(m_engine);
    if (count == 1) {
        const auto entry = m_model->entryByIndex(std::int32_t(m_selection.find_first()));
        if (entry == m_model->entries().end())
            return;
        // A single entry is also its fixture, which the plan takes.
        if (painter)
            painter->startFromPatch(entry->fixtureId);
        data = new PatchRecordsMimeData(std::uint32_t(entry->index), entry->fixtureId, grabOffset);
    } else {
        data = new PatchRecordsMimeData(m_selection, Archive::INVALID_OBJECT, grabOffset);
    }
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(data);
    m_outgoingDrag = data;
    m_dragUniverse = std::int64_t(m_model->universeId());
    m_dragRunner(*drag);
    m_outgoingDrag = nullptr;
    m_dragUniverse = -1;
    delete drag.data();
    if (count == 1 && painter && painter->policy())
        painter->finish();
}

const PatchRecordsMimeData* PatchView::ownPatchRecords(const QMimeData* data) const
{
    // Indexes apply only to the entries of the universe the drag started in.
    if (!data || data != m_outgoingDrag || !m_model ||
        m_dragUniverse != std::int64_t(m_model->universeId()))
        return nullptr;
    return qobject_cast<const PatchRecordsMimeData*>(data);
}

void PatchView::endPatchDrag()
{
    m_dragHandler->reset();
    if (m_currentHandler == m_dragHandler.get()) {
        m_activeDrag = nullptr;
        m_currentHandler = m_activePainter ? static_cast<AbstractMouseHandler*>(m_activePainter)
                                           : m_selectionHandler.get();
    }
}

void PatchView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(PatchRecordsMimeData::patchRecordsFormat)) {
        if (const PatchRecordsMimeData* records = ownPatchRecords(data)) {
            m_dragHandler->setDragged(*records);
            m_currentHandler = m_activeDrag = m_dragHandler.get();
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
        return;
    }
    if (data->hasFormat(FixtureModelKeyMimeData::fixtureTypeFormat) ||
        data->hasFormat(FixtureSelectionMimeData::fixtureSelectionFormat) ||
        data->hasFormat(FixtureIdMimeData::fixtureIdFormat))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PatchView::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    startAutoScroll(event->pos());
    m_currentHandler->mouseMoveEvent(event->pos(), event->mouseButtons());
    bool accepted = false;
    if (data->hasFormat(PatchRecordsMimeData::patchRecordsFormat)) {
        if (ownPatchRecords(data) && m_currentHandler == m_dragHandler.get()) {
            const Qt::DropAction action =
                event->keyboardModifiers() & Qt::AltModifier ? Qt::CopyAction : Qt::MoveAction;
            m_dragHandler->setAction(action);
            event->setDropAction(action);
            accepted = true;
        }
    } else if (data->hasFormat(FixtureIdMimeData::fixtureIdFormat) ||
               data->hasFormat(FixtureSelectionMimeData::fixtureSelectionFormat)) {
        accepted = m_activePainter == m_existingFixturePainter.get() &&
                   m_existingFixturePainter->hasPlacement();
    } else if (data->hasFormat(FixtureModelKeyMimeData::fixtureTypeFormat)) {
        accepted =
            m_activePainter == m_newFixturePainter.get() && m_newFixturePainter->hasPlacement();
    }
    if (accepted)
        event->accept();
    else
        event->ignore();
    updateViewport();
}

void PatchView::dragLeaveEvent(QDragLeaveEvent*)
{
    stopAutoScroll();
    m_newFixturePainter->clearPlacement();
    m_existingFixturePainter->clearPlacement();
    endPatchDrag();
    updateViewport();
}

void PatchView::dropEvent(QDropEvent* event)
{
    stopAutoScroll();
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(PatchRecordsMimeData::patchRecordsFormat)) {
        if (ownPatchRecords(data) && m_currentHandler == m_dragHandler.get()) {
            if (m_dragHandler->action() == Qt::CopyAction)
                m_dragHandler->copyPatch();
            else
                m_dragHandler->movePatch();
            event->setDropAction(m_dragHandler->action());
            event->accept();
        }
        endPatchDrag();
    } else if (data->hasFormat(FixtureIdMimeData::fixtureIdFormat) ||
               data->hasFormat(FixtureSelectionMimeData::fixtureSelectionFormat)) {
        ExistingFixturePainter& painter = *m_existingFixturePainter;
        if (m_activePainter == &painter && painter.hasPlacement() &&
            painter.state() == ExistingFixturePainter::State::Ready) {
            // Alt held copies the patch, as it does for a drag inside the grid.
            painter.patchFixtures(painter.fixtures(), event->keyboardModifiers() & Qt::AltModifier);
            painter.setOff();
            event->acceptProposedAction();
        }
        painter.clearPlacement();
    } else if (data->hasFormat(FixtureModelKeyMimeData::fixtureTypeFormat)) {
        NewFixturePainter& painter = *m_newFixturePainter;
        if (m_activePainter == &painter && painter.hasPlacement() &&
            (painter.state() == NewFixturePainter::State::Ready ||
             painter.state() == NewFixturePainter::State::Run)) {
            painter.createFixtures();
            event->acceptProposedAction();
        }
        painter.clearPlacement();
        painter.refresh();
    }
    updateViewport();
}

void PatchView::choosePainter()
{
    const FixturePainter* painter = engineFixturePainter(m_engine);
    const FixtureModelKey* key = painter ? painter->modelKey() : nullptr;
    const std::vector<Archive::ObjectId>* ids = painter ? painter->fixtureIds() : nullptr;
    if (key && key->isValid()) {
        m_existingFixturePainter->setFixtures({});
        m_newFixturePainter->setFixtureModel(*key);
        m_activePainter = m_newFixturePainter.get();
    } else if (ids && !ids->empty()) {
        m_newFixturePainter->setFixtureModel(FixtureModelKey());
        m_existingFixturePainter->setFixtures(std::vector<unsigned int>(ids->begin(), ids->end()));
        m_activePainter = m_existingFixturePainter.get();
    } else {
        m_newFixturePainter->setFixtureModel(FixtureModelKey());
        m_existingFixturePainter->setFixtures({});
        m_activePainter = nullptr;
    }
    // A patch drag keeps the mouse until it ends.
    if (!m_activeDrag)
        m_currentHandler = m_activePainter ? static_cast<AbstractMouseHandler*>(m_activePainter)
                                           : m_selectionHandler.get();
    updateViewport();
}

QRect PatchView::rectForChannel(int channel) const
{
    const int columns = std::max(1, m_geometry.columns);
    return QRect((channel % columns) * m_geometry.cellWidth,
                 (channel / columns) * m_geometry.cellHeight, m_geometry.cellWidth,
                 m_geometry.cellHeight);
}

void PatchView::updateViewport()
{
    viewport()->update();
}

void PatchView::unpatchSelected()
{
    if (!m_model)
        return;
    const PatchRecordContainer records = m_model->recordsFor(m_selection);
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (records.empty() || !undo)
        return;
    auto command = std::make_unique<UnpatchFixturesCommand>(records, m_engine);
    undo->push(command);
}

bool PatchView::isSelected(std::int32_t index) const
{
    return index >= 0 && std::size_t(index) < m_selection.size() && m_selection.test(index);
}

void PatchView::selectionUpdated()
{
    m_actions.unpatchAction->setEnabled(m_selection.any());
    if (m_model)
        m_model->setSelectedRows(m_selection);
    updateViewport();
}

void PatchView::showContextMenu(const QPoint& globalPosition)
{
    QMenu menu(this);
    menu.addAction(m_actions.selectAllAction);
    menu.addSeparator();
    menu.addAction(m_actions.unpatchAction);
    menu.exec(globalPosition);
}

void PatchView::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (m_selectionHandler->syncFromEngine(deselected, selected))
        updateViewport();
}

void PatchView::resetSelectionAnchor()
{
    m_selectionHandler->resetAnchor();
    m_actions.unpatchAction->setEnabled(false);
}

QSize PatchView::sizeHint() const
{
    return QSize(4 * m_geometry.cellWidth, 4 * m_geometry.cellHeight);
}

QSize PatchView::minimumSizeHint() const
{
    return sizeHint();
}

void PatchView::retranslate()
{
    setActionText(m_actions.selectAllAction, QAbstractScrollArea::tr("Select all"),
                  QAbstractScrollArea::tr("Selected all of the patch"));
    setActionText(m_actions.unpatchAction, QAbstractScrollArea::tr("Unpatch"),
                  QAbstractScrollArea::tr("Unpatch the selected fixtures"));
}

bool PatchView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll) || key->key() == Qt::Key_Backspace ||
            key->key() == Qt::Key_Delete) {
            event->accept();
            return true;
        }
    }
    return TranslatableWidget::event(event);
}

void PatchView::mousePressEvent(QMouseEvent* event)
{
    m_currentHandler->mousePressEvent(*event);
    updateViewport();
}

void PatchView::mouseReleaseEvent(QMouseEvent* event)
{
    stopAutoScroll();
    m_currentHandler->mouseReleaseEvent(*event);
    updateViewport();
}

void PatchView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        startAutoScroll(event->pos());
        m_selectionHandler->dropPending();
    }
    m_currentHandler->mouseMoveEvent(event->pos(), event->buttons());
    updateViewport();
}

void PatchView::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    if (event->matches(QKeySequence::SelectAll)) {
        m_selectionHandler->setAll(true);
        event->accept();
    } else if (event->key() == Qt::Key_Escape &&
               m_newFixturePainter->state() == NewFixturePainter::State::Run) {
        m_newFixturePainter->cancelRun();
        updateViewport();
        event->accept();
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        unpatchSelected();
        event->accept();
    }
}

void PatchView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    m_renderer->activePainter = m_activePainter;
    m_renderer->activeDrag = m_activeDrag;
    m_renderer->paint(painter);
}

void PatchView::startAutoScroll(const QPoint& position)
{
    if (m_scroll.autoScroll->scrollForPosition(position))
        m_scroll.autoScroll->start(AutoScrollController::Horizontal |
                                   AutoScrollController::Vertical);
}

void PatchView::stopAutoScroll()
{
    m_scroll.autoScroll->stop(AutoScrollController::Horizontal | AutoScrollController::Vertical);
}

void PatchView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    TranslatableWidget::changeEvent(event);
}

bool PatchView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        showToolTip(*static_cast<QHelpEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::Resize)
        relayout(false);
    if (event->type() == QEvent::Leave) {
        m_newFixturePainter->clearPlacement();
        m_existingFixturePainter->clearPlacement();
        if (ItemUnderMouse* hover = engineItemUnderMouse(m_engine))
            hover->clear();
        updateViewport();
    }
    return TranslatableWidget::viewportEvent(event);
}

void PatchView::scrollContentsBy(int dx, int dy)
{
    m_scroll.scrollOffset -= QPoint(dx, dy);
    // A painter keeps following the pointer while the content moves under it.
    if (m_currentHandler != m_selectionHandler.get())
        m_currentHandler->mouseMoveEvent(viewport()->mapFromGlobal(QCursor::pos()),
                                         QGuiApplication::mouseButtons());
    updateViewport();
}

void PatchView::relayout(bool force)
{
    const int columns = std::max(1, viewport()->width() / m_geometry.cellWidth);
    if (columns == m_geometry.columns && !force)
        return;
    m_geometry.columns = columns;
    m_geometry.contentWidth = m_geometry.cellWidth * columns;
    m_geometry.contentHeight =
        (m_geometry.channelCount + columns - 1) / columns * m_geometry.cellHeight;
    AutoScrollController& autoScroll = *m_scroll.autoScroll;
    const int zone = scaledPixels(16);
    autoScroll.margins = {zone, zone, zone, zone};
    autoScroll.minimumStep = autoScroll.maximumStep = m_geometry.cellHeight;
    autoScroll.setInterval(std::chrono::milliseconds(100));
    updateScrollBars();
    m_newFixturePainter->resizePlacement(std::size_t(m_geometry.channelCount));
    m_existingFixturePainter->resizePlacement(std::size_t(m_geometry.channelCount));
    m_renderer->devicePixelRatio = metric(QPaintDevice::PdmDevicePixelRatioScaled) / 65536.0;
    m_renderer->rebuildGrid();
    m_renderer->resetCaches();
    updateViewport();
}

void PatchView::updateScrollBars()
{
    horizontalScrollBar()->setSingleStep(m_geometry.cellWidth);
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, m_geometry.contentWidth - viewport()->width()));
    verticalScrollBar()->setSingleStep(m_geometry.cellHeight);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, m_geometry.contentHeight - viewport()->height()));
}

void PatchView::onPatchChanged()
{
    if (m_currentHandler == m_dragHandler.get())
        endPatchDrag();
    const int channels = int(m_model->channelCount());
    if (channels != m_geometry.channelCount) {
        m_geometry.channelCount = channels;
        relayout(true);
    }
    m_newFixturePainter->refresh();
    // The rows were numbered anew: the old row selection and its highlight go, and the rows of
    // what is selected now are taken again. A selection made while the patch was being rebuilt
    // (fixtures dropped on the plan are selected before their rows exist) reaches the rows here.
    m_selection.resize(0);
    m_model->setSelectedRows(m_selection);
    m_selectionHandler->resetAnchor();
    m_actions.unpatchAction->setEnabled(false);
    if (LiveOutputManager* live = m_engine.liveOutputManager())
        live->clearHighlight();
    if (m_pendingSelection) {
        const std::unique_ptr<PatchRecordContainer> pending = std::move(m_pendingSelection);
        m_selectionHandler->selectRecords(*pending);
    } else if (auto* access =
                   m_engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member)) {
        m_selectionHandler->selectFixtures(access->selectionManager().selection(2), true);
    }
    m_renderer->resetCaches();
    m_actions.selectAllAction->setEnabled(!m_model->entries().empty());
    updateViewport();
}

void PatchView::onUniverseChanged()
{
    m_existingFixturePainter->refresh();
    auto* access = m_engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member);
    if (access)
        m_selectionHandler->selectFixtures(access->selectionManager().selection(2), true);
    updateViewport();
}

void PatchView::applyStyle()
{
    m_actions.unpatchAction->setIcon(createThemeIcon(
        u"delete", std::initializer_list<ThemeIconVariant>{{QIcon::Normal, QIcon::Off},
                                                           {QIcon::Disabled, QIcon::Off}}));
    m_renderer->applyPalette(palette());
    QFont font;
    font.setPointSizeF(10.6);
    setFont(font);
}

void PatchView::showToolTip(QHelpEvent& event)
{
    const int channel = channelAt(event.pos());
    if (!m_model || channel < 0 || m_geometry.columns < 1)
        return QToolTip::hideText();
    const auto entry = m_model->entryAtChannel(std::uint32_t(channel));
    if (entry == m_model->entries().end())
        return QToolTip::hideText();
    QString type;
    if (const auto model = Archive::findObject<FixtureModel>(entry->fixtureModelId))
        type = model->spec().name;
    const QString text = QAbstractScrollArea::tr("Address: ") +
                         QString::number(entry->address + 1) + QLatin1Char('\n') +
                         QAbstractScrollArea::tr("Name: ") + fixtureDisplayName(entry->fixtureId) +
                         QLatin1Char('\n') + QAbstractScrollArea::tr("Type: ") + type;
    const int rowStart = channel - channel % m_geometry.columns;
    const QPainterPath& path = m_renderer->outlinePath(std::max<int>(entry->address, rowStart));
    if (path.isEmpty())
        return QToolTip::hideText();
    const QRect area = path.boundingRect().toRect().translated(-m_scroll.scrollOffset);
    QToolTip::showText(event.globalPos(), text, viewport(), area);
}
