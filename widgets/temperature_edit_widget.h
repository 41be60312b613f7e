// A colour-temperature value 0 to 255 as a spin box beside a horizontal slider running from warm
// orange through white to cold blue. Either child edits the value and the other follows; a value
// of 256 or more shows as mixed (several objects with different values): an empty box and a
// slider without handle.
#pragma once

#include <QWidget>

#include <cstdint>

class ColourSlider;
class QSpinBox;

class TemperatureEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TemperatureEditWidget(QWidget* parent = nullptr);
    // Its children may still signal while ~QWidget deletes them (an edit finished as the focus
    // leaves): cut from them first.
    ~TemperatureEditWidget() override;

    std::uint16_t value() const { return m_value; }
    // Shows the value without emitting anything.
    void setValue(std::uint16_t value);

signals:
    void sliderPressed();
    void sliderReleased();
    void valueChanged(quint16 value);
    void editingFinished();

private:
    void onSliderLevelChanged(float level);
    void onSpinBoxValueChanged(int value);

    std::uint16_t m_value = 0;
    QSpinBox* m_spinBox;
    ColourSlider* m_slider;
};
