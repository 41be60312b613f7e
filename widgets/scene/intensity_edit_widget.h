// IntensityEditWidget: a spin box beside a horizontal intensity slider for an 8-bit level, used by
// the preset property editors. A value above the maximum shows as blank.
#pragma once

#include <QWidget>

#include <cstdint>

class QSpinBox;
class ColourSlider;

class IntensityEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit IntensityEditWidget(QWidget* parent = nullptr);
    // Its children may still signal while ~QWidget deletes them (an edit finished as the focus
    // leaves): cut from them first.
    ~IntensityEditWidget() override;

    std::uint16_t value() const { return m_value; }
    // Shows a value without a signal.
    void setValue(std::uint16_t value);

    QSpinBox* spinBox() const { return m_spinBox; }
    ColourSlider* slider() const { return m_slider; }

signals:
    void sliderPressed();
    void sliderReleased();
    void valueChanged(quint16 value);
    void editingFinished();

private:
    float sliderLevel(int value) const;
    void onSliderLevel(float level);
    void onSpinBoxValue(int value);

    std::uint16_t m_value = 0;
    std::uint16_t m_minimum = 0;
    std::uint16_t m_maximum = 255;
    QSpinBox* m_spinBox;
    ColourSlider* m_slider;
};
