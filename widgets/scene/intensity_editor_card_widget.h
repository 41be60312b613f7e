// IntensityEditorCardWidget: the static scene editor's intensity card, a vertical intensity
// slider beside five grey level buttons over a spin box, editing the selection's intensity as an
// 8-bit level through the IcmyEditor adapter.
#pragma once

#include "widgets/scene/editor_card_widget.h"

#include <cstdint>

class QSpinBox;
class ColourSlider;
class IcmyEditor;

class IntensityEditorCardWidget : public EditorCardWidget
{
public:
    IntensityEditorCardWidget(IcmyEditor* adapter, QWidget* parent = nullptr);

    void clear() override;
    void refreshValues();

    QSpinBox* spinBox() const { return m_spinBox; }
    ColourSlider* slider() const { return m_slider; }
    // The level buttons, top (full) to bottom (off).
    QWidget* levelColumn() const { return m_levelColumn; }

private:
    float sliderLevel(int value) const;
    void onSpinBoxValue(int value);
    void onSliderLevel(float level);

    IcmyEditor* m_adapter;
    std::uint8_t m_minimum = 0;
    std::uint8_t m_maximum = 255;
    QSpinBox* m_spinBox;
    ColourSlider* m_slider;
    QWidget* m_levelColumn;
};
