// ColourSlider: a bar filled with the gradient of one colour component, with a marker for the
// current level, set by pressing, dragging or turning the mouse wheel.
#pragma once

#include <QColor>
#include <QGradientStops>
#include <QWidget>

class ColourSlider : public QWidget
{
    Q_OBJECT
public:
    enum Component {
        Red = 0,
        Green = 1,
        Blue = 2,
        Hue = 3,
        Saturation = 4,
        Intensity = 5,
        Cyan = 6,
        Magenta = 7,
        Yellow = 8,
        Alpha = 9,
        Temperature = 10,
        None = 11,
    };
    Q_ENUM(Component)

    ColourSlider(Component component, Qt::Orientation orientation, QWidget* parent = nullptr);
    explicit ColourSlider(QWidget* parent = nullptr);

    Component component() const { return m_component; }
    float level() const { return m_level; }
    Qt::Orientation orientation() const { return m_orientation; }
    QColor referenceColour() const { return m_referenceColour; }
    QGradientStops gradientStops() const { return m_stops; }
    QGradientStops greyStops() const { return m_greyStops; }

    void setComponent(Component component);
    void setReferenceColour(const QColor& colour);
    // Only for Temperature, whose stops come from outside.
    void setGradientStops(const QGradientStops& stops);
    void setLevel(float level);
    void clearLevel();
    void stepLevel(float steps);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pressed();
    void released();
    void levelChanged(float level);
    void levelChanged(ColourSlider::Component component, float level);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void rebuildGradient();
    void rebuildGreyStops();
    void setLevelFromPosition(const QPointF& position);
    int length() const;

    Component m_component = None;
    float m_level = -1.0f;
    Qt::Orientation m_orientation = Qt::Vertical;
    QColor m_referenceColour;
    QGradientStops m_stops;
    QGradientStops m_greyStops;
};

Q_DECLARE_METATYPE(ColourSlider::Component)
