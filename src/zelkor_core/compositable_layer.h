// CompositableLayer: one layer of a LayerCompositor stack, placed in scene coordinates. Every
// change that alters what the layer shows emits invalidated() with the smallest scene area that
// needs repainting. Subclasses paint themselves; the compositor sets clip, opacity and mode.
// GUI thread only.
#pragma once

#include <QObject>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class CompositableLayer : public QObject
{
    Q_OBJECT
public:
    explicit CompositableLayer(QObject* parent = nullptr);
    ~CompositableLayer() override;

    // The area the layer covers when painted; the base covers its rect.
    virtual QRectF paintRect() const;
    virtual void paint(QPainter* painter) = 0;

    void setPos(const QPointF& pos);
    void setSize(const QSizeF& size);
    void setRect(const QRectF& rect);
    // Kept within 0 to 1; NaN counts as 0.
    void setOpacity(double opacity);
    void setVisible(bool visible);
    void setCompositionMode(QPainter::CompositionMode mode);

    QRectF rect() const { return m_rect; }
    bool isVisible() const { return m_visible; }
    double opacity() const { return m_opacity; }
    QPainter::CompositionMode compositionMode() const { return m_compositionMode; }

    // Qt 5's fuzzy rules for comparing reals, points and rectangles: 0 equals only 0 under
    // fuzzyEqual, while the point rule takes differences up to 1e-12 from 0 as equal.
    static bool fuzzyEqual(double a, double b);
    static bool pointCoordinateEqual(double a, double b);
    static bool fuzzyRectEqual(const QRectF& a, const QRectF& b);

signals:
    void invalidated(QRectF rect);

protected:
    // Applies a change of the geometry and signals the union of the old and new painted areas.
    template <typename Change> void changePaintedArea(Change change)
    {
        const QRectF before = paintRect();
        change();
        emit invalidated(before | paintRect());
    }

private:
    QRectF m_rect;
    bool m_visible = true;
    double m_opacity = 1.0;
    QPainter::CompositionMode m_compositionMode = QPainter::CompositionMode_SourceOver;
};
