// Follows a drag of patched entries inside the patch view: the block keeps its inner spacing and
// the grabbed channel under the pointer, is pushed back inside the universe at both ends, and a
// drop moves it there (or copies it with Alt) as one undo command.
#pragma once

#include "patch/patch_model.h"
#include "patch/patch_view.h"

#include "model/patch_record_container.h"

#include <vector>

class PatchRecordsMimeData;

class PatchView::PatchRecordDragHandler : public PatchView::AbstractMouseHandler
{
public:
    PatchRecordDragHandler(TovikAppEngine& engine, const PatchView& view);

    void setDragged(const PatchRecordsMimeData& data);
    void mousePressEvent(QMouseEvent&) override {}
    void mouseMoveEvent(const QPoint& position, Qt::MouseButtons buttons) override;
    void mouseReleaseEvent(QMouseEvent&) override {}

    std::vector<PatchModel::Entry> dropPreviews() const;
    PatchRecordContainer targetRecords() const;
    void movePatch() const;
    void copyPatch() const;
    void reset();

    const bitvector& dragged() const { return m_dragged; }
    const bitvector& target() const { return m_target; }
    std::int32_t grabOffset() const { return m_grabOffset; }
    std::int32_t shift() const { return m_shift; }
    Qt::DropAction action() const { return m_action; }
    void setAction(Qt::DropAction action) { m_action = action; }

    bool isDragged(const PatchModel::Entry& entry) const;

private:
    void push(const PatchRecordContainer& replaced) const;

    TovikAppEngine& m_engine;
    const PatchView& m_view;
    bitvector m_dragged;
    std::uint32_t m_lowest = 0;
    std::uint32_t m_span = 0;
    std::int32_t m_grabOffset = 0;
    std::int32_t m_shift = 0;
    bitvector m_target;
    Qt::DropAction m_action = Qt::MoveAction;
};
