#include "widgets/scene/function_editor_widget.h"

#include "widgets/scene/function_range_button.h"
#include "widgets/scene/function_range_buttons.h"
#include "widgets/scene/function_slider.h"
#include "widgets/vertical_label.h"

#include "editor/extended_function_editor.h"

#include "model/function.h"

#include "archive/const_object_ptr.h"

#include "zelkor_widgets/input/zelkor_double_spin_box.h"
#include "zelkor_widgets/semi_scroll_area.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QStackedWidget>

FunctionEditorWidget::FunctionEditorWidget(ExtendedFunctionEditor* adapter, QWidget* parent)
    : EditorCardWidget(parent), m_adapter(adapter), m_label(new VerticalLabel),
      m_slider(new FunctionSlider), m_rangeButtons(new FunctionRangeButtons),
      m_scrollArea(new SemiScrollArea(Qt::Vertical)), m_spinBox(new ZelkorDoubleSpinBox),
      m_stack(new QStackedWidget)
{
    m_scrollArea->setFrameStyle(0);
    m_scrollArea->setWidget(m_rangeButtons);
    m_scrollArea->setFillViewport(true);
    m_spinBox->setDecimals(0);
    m_spinBox->setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, true);
    m_stack->addWidget(m_slider);
    m_stack->addWidget(m_scrollArea);

    auto* layout = new QVBoxLayout(contentWidget());
    auto* row = new QHBoxLayout;
    row->addWidget(m_label, 0);
    row->addWidget(m_stack, 1);
    layout->addLayout(row, 1);
    layout->addWidget(m_spinBox, 0);

    connect(m_adapter, &ExtendedFunctionEditor::valuesChanged, this,
            &FunctionEditorWidget::refreshValues);
    connect(m_slider, &FunctionSlider::valueChanged, this,
            &FunctionEditorWidget::onSliderValueChanged);
    connect(m_spinBox, QOverload<double>::of(&ZelkorDoubleSpinBox::valueChanged), this,
            [this](double) { onSpinBoxValueChanged(); });
    connect(m_spinBox, &ZelkorDoubleSpinBox::valueStepped, this,
            [this](double) { onSpinBoxValueChanged(); });
    connect(m_rangeButtons, &FunctionRangeButtons::rangeClicked, this,
            &FunctionEditorWidget::onRangeClicked);
}

void FunctionEditorWidget::setFunction(std::int32_t functionId)
{
    m_functionId = functionId;
    showFunctionName();
    m_ranges = m_adapter->functionRanges(functionId);
    if (m_ranges.size() <= 1)
        m_rangeButtons->clearRanges();
    else
        m_rangeButtons->setRanges(m_ranges);
    m_sliderMode = m_ranges.size() == 1 && !(m_ranges.front().flags & 0x04);
    m_stack->setCurrentIndex(m_sliderMode ? 0 : 1);
}

void FunctionEditorWidget::retranslate()
{
    EditorCardWidget::retranslate();
    // A well-known function's name is translated: it follows a switch of language.
    showFunctionName();
}

void FunctionEditorWidget::showFunctionName()
{
    const auto function = Archive::ConstObjectPtr<Function>::find(Archive::ObjectId(m_functionId));
    m_label->setText(function ? Function::displayName(function->name()) : QString());
}

void FunctionEditorWidget::refreshValues()
{
    const std::vector<FunctionValue> values = m_adapter->functionValues(m_functionId);
    m_commonRange = TriState<std::uint32_t>();
    TriState<std::int32_t> position;
    TriState<std::int32_t> span;
    TriState<bool> centred;
    bitvector used;
    std::vector<std::uint32_t> positions;
    for (const FunctionValue& value : values) {
        const std::uint32_t rangeIndex = std::uint32_t(std::max(value.rangeIndex, 0));
        m_commonRange.take(rangeIndex);
        Zelkor::setBit(used, rangeIndex, true);
        position.take(value.position);
        positions.push_back(std::uint32_t(std::max(value.position, 0)));
        if (rangeIndex < m_ranges.size()) {
            span.take(m_ranges[rangeIndex].span);
            centred.take(bool(m_ranges[rangeIndex].flags & 0x02));
        } else {
            // A range this card does not know: no span to number the box by.
            span.state = 1;
        }
    }

    const bool usable =
        m_commonRange.state == 2 && span.state == 2 && centred.state == 2 && span.value != 0;
    m_spinBox->setEnabled(usable);
    m_spinBox->setVisible(m_sliderMode || usable);

    {
        const QSignalBlocker blocker(m_slider);
        if (m_sliderMode && m_commonRange.state == 2 && m_commonRange.value == 0) {
            if (position.state == 0)
                m_slider->clearValues();
            else if (position.state == 2)
                m_slider->setValue(std::uint32_t(std::max(position.value, 0)));
            else
                m_slider->setValues(positions);
        } else {
            m_slider->clearValues();
        }
    }

    {
        const QSignalBlocker blocker(m_spinBox);
        bool shown = false;
        if (usable) {
            std::int32_t minimum = 0;
            std::int32_t maximum = span.value;
            if (centred.value) {
                minimum = -(span.value / 2);
                maximum = span.value - span.value / 2;
            }
            m_spinBox->setRange(minimum, maximum);
            if (position.state == 2) {
                const std::int64_t shownValue =
                    ((std::int64_t(position.value) * (maximum - minimum) + 0x8000) >> 16) + minimum;
                m_spinBox->setValue(double(shownValue));
                shown = true;
            }
        } else {
            m_spinBox->setRange(0, 0);
        }
        if (!shown) {
            m_spinBox->setValue(0);
            m_spinBox->clear();
        }
    }

    m_rangeButtons->setUsedRanges(used);
    if (m_commonRange.state == 2) {
        if (FunctionRangeButton* button = m_rangeButtons->buttonForRange(m_commonRange.value))
            m_scrollArea->ensureWidgetVisible(button, -(button->height() / 2));
    }
    setClearable(!values.empty());
}

void FunctionEditorWidget::clear()
{
    m_adapter->clearFunction(m_functionId);
}

void FunctionEditorWidget::onRangeClicked(std::uint64_t index)
{
    const bool isCentred = index < m_ranges.size() && (m_ranges[index].flags & 0x02);
    send(std::int32_t(index), isCentred ? 0x7fff : 0);
}

void FunctionEditorWidget::onSliderValueChanged(std::optional<std::uint32_t> value)
{
    if (!value)
        return;
    send(0, std::int32_t(*value));
}

void FunctionEditorWidget::onSpinBoxValueChanged()
{
    if (m_commonRange.state != 2)
        return;
    const std::int64_t minimum = std::int64_t(m_spinBox->minimum());
    const std::int64_t maximum = std::int64_t(m_spinBox->maximum());
    std::int64_t position = 0;
    if (minimum != maximum) {
        const std::int64_t value =
            m_spinBox->text().isEmpty() ? 0 : std::int64_t(m_spinBox->value());
        position = ((value - minimum) * 65536) / (maximum - minimum);
    }
    send(std::int32_t(m_commonRange.value), std::int32_t(position));
}

void FunctionEditorWidget::send(std::int32_t rangeIndex, std::int32_t position)
{
    FunctionValue value;
    value.rangeIndex = rangeIndex;
    value.position = position;
    m_adapter->setFunctionValue(m_functionId, value);
}
