// The application's popover look: a rounded frame in the highlight colour, a chevron towards the
// anchor inside a 16-pixel arrow margin, and an optional close button in a band above the content.
#pragma once

#include "zelkor_widgets/popover_widget_delegate.h"

#include <QIcon>
#include <QRectF>

class TovikPopoverWidgetDelegate : public Popover::WidgetDelegate
{
public:
    TovikPopoverWidgetDelegate();
    ~TovikPopoverWidgetDelegate() override;

    void arrowEdgeChanged(int edge) override;
    QMargins contentsMargins(bool closeButtonVisible) const override;
    bool isOverCloseButton(const QRect& popoverRect, const QPoint& pos) const override;
    void paint(QPainter* painter, const QRect& popoverRect, int arrowEdge, int arrowOffset,
               bool closeButtonVisible, bool closeButtonHovered) const override;

    // Reloads the close icon (when the themed icons change).
    void loadIcons();
    QRectF closeButtonRect(const QRect& popoverRect) const;

private:
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    QIcon m_closeIcon;
};
