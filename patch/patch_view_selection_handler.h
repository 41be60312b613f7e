// The patch view's default mouse handler: a click selects the entry under the mouse, Shift
// extends from the anchor, Control toggles; a click on no entry clears the selection.
#pragma once

#include "patch/patch_view.h"

class PatchView::SelectionHandler : public PatchView::AbstractMouseHandler
{
public:
    explicit SelectionHandler(PatchView& view) : m_view(view) {}

    void mousePressEvent(QMouseEvent& event) override;
    void mouseMoveEvent(const QPoint& position, Qt::MouseButtons buttons) override;
    void mouseReleaseEvent(QMouseEvent& event) override;

    void setAll(bool selected);
    void resetAnchor() { m_anchor = -1; }

private:
    PatchView& m_view;
    std::int32_t m_anchor = -1;
};
