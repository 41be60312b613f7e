// The channel grid of the universe the patch model shows: numbered cells with every patched
// fixture drawn over its channels. Maps viewport positions to channels, hands the mouse to its
// current handler, carries "Select all" and "Unpatch" and unpatches with Delete and Backspace.
// It stands in the Patch tab and hears the project selection there.
#pragma once

#include "widgets/panel_hooks.h"

#include "zelkor_widgets/translatable_widget.h"

#include "zelkor_core/containers/bitvector.h"

#include <QAbstractScrollArea>
#include <QPoint>

#include <functional>
#include <memory>

class AutoScrollController;
class PatchModel;
class PatchRecordsMimeData;
class QAction;
class QDrag;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class PatchRecordContainer;
class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class TovikAppEngine;

class PatchView : public TranslatableWidget<QAbstractScrollArea, Ui::NoForm>, public PanelHooks
{
public:
    struct Geometry
    {
        std::int32_t baseCellSize = 44;
        std::int32_t cellWidth = 58;
        std::int32_t cellHeight = 44;
        std::int32_t columns = 1;
        std::int32_t channelCount = 512;
        std::int32_t contentWidth = 58;
        std::int32_t contentHeight = 512 * 44;
    };

    struct ScrollState
    {
        AutoScrollController* autoScroll = nullptr;
        QPoint scrollOffset;
    };

    struct Actions
    {
        QAction* selectAllAction = nullptr;
        QAction* unpatchAction = nullptr;
    };

    class AbstractMouseHandler
    {
    public:
        virtual ~AbstractMouseHandler();
        virtual void mousePressEvent(QMouseEvent& event) = 0;
        virtual void mouseMoveEvent(const QPoint& position, Qt::MouseButtons buttons) = 0;
        virtual void mouseReleaseEvent(QMouseEvent& event) = 0;
    };

    class SelectionHandler;
    class AbstractPainter;
    class NewFixturePainter;
    class ExistingFixturePainter;
    class PatchRecordDragHandler;
    class Renderer;
    // Runs a patch drag to its end; the default is QDrag::exec.
    using DragRunner = std::function<Qt::DropAction(QDrag& drag)>;

    PatchView(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~PatchView() override;

    const Geometry& gridGeometry() const { return m_geometry; }
    const Actions& actions() const { return m_actions; }
    const bitvector& selection() const { return m_selection; }
    PatchModel* model() const { return m_model; }

    // -1 when the point lies on no channel.
    int channelAt(const QPoint& viewportPoint) const;
    // Fails only for negative coordinates: beyond the grid gives the nearest cell.
    int clampedChannelAt(const QPoint& viewportPoint) const;
    // In content coordinates.
    QRect rectForChannel(int channel) const;
    void updateViewport();
    void unpatchSelected();
    bool isSelected(std::int32_t index) const;
    SelectionHandler& selectionHandler() const { return *m_selectionHandler; }
    NewFixturePainter& newFixturePainter() const { return *m_newFixturePainter; }
    ExistingFixturePainter& existingFixturePainter() const { return *m_existingFixturePainter; }
    // The painter in use, null while the selection handler has the mouse.
    AbstractPainter* activePainter() const { return m_activePainter; }
    PatchRecordDragHandler& dragHandler() const { return *m_dragHandler; }
    Renderer& renderer() const { return *m_renderer; }
    const ScrollState& scrollState() const { return m_scroll; }
    // The drag handler while a drag of this view's entries is over it, else null.
    PatchRecordDragHandler* activeDrag() const { return m_activeDrag; }
    // Selects the records a patch command produced, while the view lives.
    std::function<void(const PatchRecordContainer&)> selectPatchedCallback() const;
    // Drags the selected entries from a press at the point; nothing without a selection.
    void startPatchDrag(const QPoint& pressPoint);
    // Selects the entries of the records, now or once the patch shows them.
    void selectPatched(const PatchRecordContainer& records);
    void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

    // PanelHooks
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    void resetSelectionAnchor() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void retranslate() override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void relayout(bool force);
    void updateScrollBars();
    void onPatchChanged();
    void onUniverseChanged();
    void applyStyle();
    void showToolTip(QHelpEvent& event);
    void startAutoScroll(const QPoint& position);
    void stopAutoScroll();
    // Follows the fixture painter's policy: a type to place, fixtures to patch, or selection.
    void choosePainter();
    // The payload of this view's own running patch drag, for the universe it started in.
    const PatchRecordsMimeData* ownPatchRecords(const QMimeData* data) const;
    void endPatchDrag();
    // After the selection handler changed the bits: "Unpatch", the model's rows, the viewport.
    void selectionUpdated();
    void showContextMenu(const QPoint& globalPosition);

    TovikAppEngine& m_engine;
    PatchModel* m_model = nullptr;
    Actions m_actions;
    Geometry m_geometry;
    ScrollState m_scroll;
    bitvector m_selection;
    std::unique_ptr<SelectionHandler> m_selectionHandler;
    std::unique_ptr<NewFixturePainter> m_newFixturePainter;
    std::unique_ptr<ExistingFixturePainter> m_existingFixturePainter;
    AbstractPainter* m_activePainter = nullptr;
    std::unique_ptr<PatchRecordDragHandler> m_dragHandler;
    PatchRecordDragHandler* m_activeDrag = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    DragRunner m_dragRunner;
    // The payload of the running drag of this view's entries and the universe it started in.
    const QMimeData* m_outgoingDrag = nullptr;
    std::int64_t m_dragUniverse = -1;
    std::unique_ptr<PatchRecordContainer> m_pendingSelection;
    AbstractMouseHandler* m_currentHandler = nullptr;
};
