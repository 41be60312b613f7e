// Draws the pixel grid being edited over the dimmed plan and turns the pointer into moves and
// resizes of it: inside the grid a drag moves it, on an edge or corner (within 3 device pixels
// at any zoom) a drag moves that edge while the opposite one stays. Each step goes to the editor
// as a position or rectangle command. Owned by the pixel grid editor; the plan scene routes its
// sampler mode here (the engine member's object) and repaints what invalidated(QRectF) names.
#pragma once

#include "plan/canvas_tools.h"

#include "model/fixture_sampler.h"
#include "model/fixture_sampler_geometry.h"
#include "model/pixel_occupancy.h"

#include "widgets/resize_cursor.h"

#include <QBrush>
#include <QCursor>
#include <QLineF>
#include <QObject>
#include <QPen>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QTransform>

#include <cstdint>
#include <vector>

class FixtureSamplerEditor;

class FixtureSamplerRenderer : public QObject, public SamplerCanvasTool
{
    Q_OBJECT

public:
    enum Interaction { Idle = 0, Moving = 1, Resizing = 2 };
    // Edge bits of the handle under the pointer; Inside moves the grid.
    enum Handle { NoHandle = 0, Top = 1, Left = 2, Bottom = 4, Right = 8, Inside = 15 };
    // The occupied cells by {column, row}; only the keys are used.
    using Cells = PixelOccupancy::Cells;

    explicit FixtureSamplerRenderer(FixtureSamplerEditor* editor);
    ~FixtureSamplerRenderer() override;

    // Pens and brushes from the application palette.
    void updateColours();
    // The cells' fill; a transparent space fills them grey.
    void setSpaceColour(QRgb colour);
    void setSpaceTransform(const QTransform& transform);
    void setGeometry(const FixtureSamplerGeometry& geometry, FixtureSampler::Grid grid);
    void setOccupiedCells(const Cells& cells);
    QSizeF cellSize() const;

    void drawForeground(QPainter* painter, const QRectF& exposed);
    void mousePress(QGraphicsSceneMouseEvent* event);
    void mouseMove(QGraphicsSceneMouseEvent* event);
    void mouseRelease(QGraphicsSceneMouseEvent* event);
    void resetInteraction();
    // The resize glyph's angle for the handle (degrees), 0 outside the edges and corners.
    int handleAngle() const;
    static int handleAngle(int handle);

    // What the tests and the screenshots look at.
    Interaction interaction() const { return m_interaction; }
    int handle() const { return m_handle; }
    const std::vector<QLineF>& gridLines() const { return m_gridLines; }
    const std::vector<QRectF>& cellRects() const { return m_cellRects; }
    const QTransform& gridTransform() const { return m_gridTransform; }
    const QRectF& localRect() const { return m_localRect; }
    const ResizeCursor& resizeGlyph() const { return m_glyph; }
    const QPen& cellPen() const { return m_cellPen; }
    const QBrush& cellBrush() const { return m_cellBrush; }
    const QBrush& dimBrush() const { return m_dimBrush; }

    // SamplerCanvasTool
    void press(QGraphicsSceneMouseEvent* event) override { mousePress(event); }
    void move(QGraphicsSceneMouseEvent* event) override { mouseMove(event); }
    void release(QGraphicsSceneMouseEvent* event) override { mouseRelease(event); }
    void clearHover() override { resetInteraction(); }
    void drawOverlay(QPainter* painter, const QRectF& exposed) override
    {
        drawForeground(painter, exposed);
    }
    QCursor cursor() const override { return m_cursor; }

signals:
    // The scene area to repaint; an empty rectangle stands for the whole scene.
    void invalidated(const QRectF& area);
    void invalidated();

private:
    void updateTransform();
    void rebuildLines();
    void rebuildCells();
    QRectF gridImage() const;
    void hover(const QPointF& scenePoint, double viewScale);
    // Cursor and glyph for the current handle, with the glyph at the point.
    void showHandle(const QPointF& scenePoint);

    FixtureSamplerEditor* m_editor;
    Interaction m_interaction = Idle;
    QPointF m_position;
    QSizeF m_size{-1.0, -1.0};
    double m_angle = 0.0;
    std::uint16_t m_rows = 1;
    std::uint16_t m_columns = 1;
    Cells m_occupiedCells;
    std::vector<QRectF> m_cellRects;
    std::vector<QLineF> m_gridLines;
    QTransform m_spaceTransform;
    QTransform m_gridTransform;
    QRectF m_localRect;
    QPointF m_pressOffset;
    int m_handle = NoHandle;
    QCursor m_cursor;
    ResizeCursor m_glyph;
    QPen m_outlinePen;
    QPen m_gridPen;
    QPen m_cellPen;
    QBrush m_dimBrush;
    QBrush m_cellBrush;
    int m_tolerance = 3;
};
