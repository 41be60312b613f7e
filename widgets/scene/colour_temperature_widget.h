// ColourTemperatureWidget: edits an 8-bit colour temperature with a vertical gradient slider from
// warm orange through white to cool blue, a column of seven preset swatches and a spin box. It
// holds no value of its own: its owner shows the value, and every user change is reported.
#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

class QSpinBox;
class ColourSlider;

class ColourTemperatureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ColourTemperatureWidget(QWidget* parent = nullptr);
    // Its children may still signal while ~QWidget deletes them (an edit finished as the focus
    // leaves): cut from them first.
    ~ColourTemperatureWidget() override;

    // Both without a signal.
    void setValue(std::uint8_t value);
    void clearValue();

    // The swatch colour of a temperature value.
    static QColor swatchColour(std::uint8_t value);

    QSpinBox* spinBox() const { return m_spinBox; }
    ColourSlider* slider() const { return m_slider; }
    // The preset swatches, warmest (255) at the top.
    QWidget* swatchColumn() const { return m_swatchColumn; }

signals:
    void valueChanged(quint8 value);

private:
    void onSpinBoxValue(int value);
    void onSliderLevel(float level);

    QSpinBox* m_spinBox;
    ColourSlider* m_slider;
    QWidget* m_swatchColumn;
};
