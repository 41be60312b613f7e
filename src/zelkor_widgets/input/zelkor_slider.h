// The kit's slider. It can carry a default value: a thin line marks it, the handle snaps to it
// while dragged near it (unless Alt is held) and a double-click on the handle returns to it. It
// can stand for no value at all (objects with different values): the handle is then hidden
// until a value is set or picked. It can show a tool tip of its own over the handle.
#pragma once

#include <QSlider>

#include <limits>

class ZelkorSlider : public QSlider
{
    Q_OBJECT
public:
    static constexpr int noDefault = std::numeric_limits<int>::min();

    explicit ZelkorSlider(QWidget* parent = nullptr);
    explicit ZelkorSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    int defaultValue() const { return m_defaultValue; }
    // noDefault removes the default.
    void setDefaultValue(int value);
    void resetToDefault();

    QString handleToolTip() const { return m_handleToolTip; }
    void setHandleToolTip(const QString& text);

    bool isIndeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool on);
    // Hides the handle until the next value change.
    void clear();

    // The value for a handle's leading edge at `position`; snaps to the default when asked.
    int valueFromPixel(int position, bool snap) const;
    int pick(const QPoint& point) const;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    QRect handleRect() const;
    bool hasDefault() const { return m_defaultValue != noDefault; }

    QString m_handleToolTip;
    int m_defaultValue = noDefault;
    bool m_indeterminate = false;
    int m_pressedControl = 0;
    int m_clickOffset = 0;
    mutable int m_defaultPosition = -1;
};
