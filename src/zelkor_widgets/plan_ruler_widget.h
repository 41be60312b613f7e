// The ruler along the top or left edge of a canvas view: it labels the grid lines with their
// distance from the start of the scene rectangle, thinning the labels so they never overlap,
// and shows the cursor's coordinate in a box. The view feeds it every value.
#pragma once

#include <QWidget>

#include <limits>

class PlanRulerWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr double noMarker = std::numeric_limits<double>::min();

    PlanRulerWidget(Qt::Orientation orientation, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    void setRange(double start, double end);
    void setPixelsPerUnit(double pixels);
    void setUnitFactor(double factor);
    void setGridSpacing(int spacing);
    void setSubdivisions(int subdivisions);
    // noMarker clears it.
    void setMarker(double marker);

    double start() const { return m_start; }
    double end() const { return m_end; }
    double pixelsPerUnit() const { return m_pixelsPerUnit; }
    double unitFactor() const { return m_unitFactor; }
    int gridSpacing() const { return m_gridSpacing; }
    int subdivisions() const { return m_subdivisions; }
    double marker() const { return m_marker; }
    int labelExtent() const { return m_labelExtent; }

    struct Label
    {
        double position;
        QString text;
    };
    // The labels painted for the current values, with their ruler positions in pixels.
    QVector<Label> labels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <typename T> void change(T& member, T value);

    int m_orientation;
    double m_start = 0;
    double m_end = 0;
    double m_pixelsPerUnit = 1.0;
    double m_unitFactor = 1.0;
    int m_gridSpacing = 10;
    int m_subdivisions = 5;
    double m_marker = noMarker;
    int m_labelExtent = 0;
    int m_thickness = 0;
};
