// The list of the project's universes beside the patch view, grouped by the device that
// carries them and greyed where the fixture painter's pending fixtures cannot go. A selected
// row selects its universe in the project selection; the patch model's universe selects its
// row back. While fixtures are dragged over it, resting on an enabled row for a quarter of a
// second selects that row's universe, so a drag can be dropped into any universe.
#pragma once

#include "widgets/grouping_list_view.h"

#include <QPersistentModelIndex>

class QTimer;
class TovikAppEngine;
class TovikUniversePatchModel;

class PatchUniverseListView : public GroupingListView
{
public:
    static constexpr int hoverDelayMs = 250;

    PatchUniverseListView(TovikAppEngine& engine, QWidget* parent = nullptr);

    TovikUniversePatchModel* universeModel() const { return m_model; }
    QTimer* hoverTimer() const { return m_hoverTimer; }

    // Wide enough for every row's whole name and every owner's heading (up to a bound), with
    // room for the vertical scroll bar, so that universes such as Art-Net 0/0/1 and 0/0/11 are
    // not shortened to the same text.
    QSize minimumSizeHint() const override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void selectUniverseOf(const QModelIndex& index);
    void onSelectionChanged();
    void onUniverseChanged(std::int32_t universeId);
    void stopHover();

    TovikAppEngine& m_engine;
    TovikUniversePatchModel* m_model = nullptr;
    QTimer* m_hoverTimer = nullptr;
    QPersistentModelIndex m_hoverIndex;
};
