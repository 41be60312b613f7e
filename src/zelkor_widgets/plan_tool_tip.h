// A small label inside a canvas scene: a translucent box with bold text that keeps its screen
// size at every zoom and sits on one side of its anchor (the item's position). Canvas tools
// show values beside what the user draws with it.
#pragma once

#include <QGraphicsRectItem>

#include <cstdint>

class QGraphicsSimpleTextItem;

class PlanToolTip : public QGraphicsRectItem
{
public:
    // Bit 1 puts the box right of the anchor, bit 2 below it.
    enum Placement : uint8_t { AboveLeft = 0, AboveRight = 1, BelowLeft = 2, BelowRight = 3 };

    explicit PlanToolTip(QGraphicsItem* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    int placement() const { return m_placement; }
    void setPlacement(int placement);
    void updateLayout();
    QColor backgroundColour() const;
    void setBackgroundColour(const QColor& colour);
    QGraphicsSimpleTextItem* textItem() const { return m_textItem; }

private:
    QGraphicsSimpleTextItem* m_textItem;
    uint8_t m_placement = BelowRight;
    QPointF m_textOffset;
};
