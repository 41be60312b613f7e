// The patch view's default mouse handler: clicks with Shift and Control select entries of the
// shown universe, the selection is mirrored into the selection manager as a fixture selection
// and fixture selections made elsewhere come back as selected entries. Each entry it selects or
// deselects is highlighted on the live output while the engine has a live-output manager.
#pragma once

#include "patch/patch_view.h"

#include "model/patch_record_container.h"

#include "zelkor_core/app/id_change_set.h"

#include <QPoint>

class PatchView::SelectionHandler : public PatchView::AbstractMouseHandler
{
public:
    SelectionHandler(TovikAppEngine& engine, PatchView& view);

    void mousePressEvent(QMouseEvent& event) override;
    void mouseMoveEvent(const QPoint& position, Qt::MouseButtons buttons) override;
    void mouseReleaseEvent(QMouseEvent& event) override;

    void setAll(bool selected);
    void selectRange(int a, int b);
    void syncToEngine();
    // False while the handler itself writes the selection manager.
    bool syncFromEngine(const IdChangeSet& deselected, const IdChangeSet& selected);
    void selectFixtures(const bitvector& fixtureIds, bool select);
    void selectRecords(const PatchRecordContainer& records);
    void deselectRecords(const PatchRecordContainer& records);
    void resetAnchor() { m_anchorValid = false; }
    void dropPending() { m_pendingValid = false; }

private:
    void pressOnChannel(int channel, Qt::KeyboardModifiers modifiers, bool leftOnly);
    // Sets or clears the entry's bit; false when it already had that state.
    bool setEntry(std::int32_t index, bool selected);
    void clearAll();

    TovikAppEngine& m_engine;
    PatchView& m_view;
    QPoint m_pressPosition;
    bool m_pressed = false;
    std::int32_t m_anchor = 0;
    bool m_anchorValid = false;
    std::int32_t m_pendingChannel = 0;
    std::int32_t m_pendingMode = 0;
    bool m_pendingValid = false;
    int m_updating = 0;
};
