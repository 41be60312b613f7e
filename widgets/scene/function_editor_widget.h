// FunctionEditorWidget: the editor card of one extended function (gobo, strobe, pan...) of the
// selected fixtures. It shows the function's name and either a fader (a function of one range)
// or a column of range buttons, with a spin box numbering the position inside the common range,
// and sends every edit through the ExtendedFunctionEditor adapter.
#pragma once

#include "widgets/scene/editor_card_widget.h"

#include "editor/editable_function.h"
#include "editor/function_value.h"

#include <cstdint>
#include <optional>
#include <vector>

class QStackedWidget;
class ExtendedFunctionEditor;
class FunctionRangeButtons;
class FunctionSlider;
class SemiScrollArea;
class VerticalLabel;
class ZelkorDoubleSpinBox;

class FunctionEditorWidget : public EditorCardWidget
{
public:
    explicit FunctionEditorWidget(ExtendedFunctionEditor* adapter, QWidget* parent = nullptr);

    void setFunction(std::int32_t functionId);
    void refreshValues();
    void clear() override;
    void retranslate() override;

    std::int32_t functionId() const { return m_functionId; }
    bool sliderMode() const { return m_sliderMode; }
    const TriState<std::uint32_t>& commonRange() const { return m_commonRange; }

    VerticalLabel* label() const { return m_label; }
    FunctionSlider* slider() const { return m_slider; }
    FunctionRangeButtons* rangeButtons() const { return m_rangeButtons; }
    SemiScrollArea* scrollArea() const { return m_scrollArea; }
    ZelkorDoubleSpinBox* spinBox() const { return m_spinBox; }
    QStackedWidget* stack() const { return m_stack; }

private:
    void showFunctionName();
    void onRangeClicked(std::uint64_t index);
    void onSliderValueChanged(std::optional<std::uint32_t> value);
    void onSpinBoxValueChanged();
    void send(std::int32_t rangeIndex, std::int32_t position);

    ExtendedFunctionEditor* m_adapter;
    std::int32_t m_functionId = -1;
    std::vector<FunctionRange> m_ranges;
    TriState<std::uint32_t> m_commonRange;
    bool m_sliderMode = false;
    VerticalLabel* m_label;
    FunctionSlider* m_slider;
    FunctionRangeButtons* m_rangeButtons;
    SemiScrollArea* m_scrollArea;
    ZelkorDoubleSpinBox* m_spinBox;
    QStackedWidget* m_stack;
};
