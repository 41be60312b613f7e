#include "widgets/scene/tovik_colour_picker_widget.h"

#include "widgets/scene/colour_temperature_widget.h"
#include "widgets/scene/scene_palette_colours.h"
#include "widgets/scene/tovik_colour_swatch_widget.h"

#include "zelkor_widgets/colour_button.h"
#include "zelkor_widgets/hs_picker.h"
#include "zelkor_widgets/input/colour_slider.h"

#include "zelkor_core/colour_conversion.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {
constexpr std::uint8_t pickerRgbBits = RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit;
constexpr std::uint8_t pickerShownBits = pickerRgbBits | RGBData::LevelBit;
} // namespace

TovikColourPickerWidget::ColourPickerColourSwatchDataProvider::ColourPickerColourSwatchDataProvider(
    TovikColourPickerWidget* picker, ColourPalette* palette)
    : m_picker(picker), m_palette(palette)
{
    connect(m_picker, &TovikColourPickerWidget::colourChanged, this,
            &ColourSwatchDataProvider::colourChanged);
}

void TovikColourPickerWidget::ColourPickerColourSwatchDataProvider::applyColour(
    const RGBData& colour)
{
    if (colour == m_picker->m_colour)
        return;
    m_picker->setColour(colour);
    m_picker->report();
}

bool TovikColourPickerWidget::ColourPickerColourSwatchDataProvider::canSaveColour()
{
    return m_picker->m_colour.isComplete();
}

void TovikColourPickerWidget::ColourPickerColourSwatchDataProvider::saveColour()
{
    if (!canSaveColour())
        return;
    const RGBData colour = m_picker->m_colour;
    addPaletteColour(*m_palette, colour);
    emit colourSavedToPalette(colour);
}

void TovikColourPickerWidget::ColourPickerColourSwatchDataProvider::removeColour(
    const RGBData& colour)
{
    removePaletteColour(*m_palette, colour);
}

TovikColourPickerWidget::TovikColourPickerWidget(ColourPalette* palette, QWidget* parent)
    : TranslatableWidget<QWidget>(parent), m_provider(this, palette),
      m_temperature(new ColourTemperatureWidget), m_hsPicker(new HSPicker),
      m_swatches(new TovikColourSwatchWidget(&m_provider))
{
    registerRgbDataMetaTypes();
    auto* grid = new QGridLayout;
    for (int i = 0; i < RowCount; ++i) {
        Row& row = m_rows[std::size_t(i)];
        row.label = new QLabel;
        row.slider = new ColourSlider(ColourSlider::Component(i), Qt::Horizontal);
        row.spinBox = new QSpinBox;
        row.spinBox->setRange(0, i == Hue ? 359 : 255);
        row.spinBox->setWrapping(i == Hue);
        grid->addWidget(row.label, i, 0, Qt::AlignCenter);
        grid->addWidget(row.slider, i, 1);
        grid->addWidget(row.spinBox, i, 2);
        connect(row.slider, QOverload<float>::of(&ColourSlider::levelChanged), this,
                [this, i](float level) { onComponent(i, level); });
        connect(row.spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, i](int v) { onComponent(i, float(v) / float(rowSpinBox(i)->maximum())); });
    }

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_temperature);
    layout->addWidget(m_swatches);
    layout->addWidget(m_hsPicker);
    layout->addLayout(grid);

    connect(m_hsPicker, &HSPicker::colourSelectInProgress, this,
            &TovikColourPickerWidget::onHueSaturation);
    connect(m_temperature, &ColourTemperatureWidget::valueChanged, this,
            &TovikColourPickerWidget::onTemperature);
}

TovikColourPickerWidget::~TovikColourPickerWidget() = default;

void TovikColourPickerWidget::retranslate()
{
    const QString texts[RowCount] = {
        tr("R", "Red abbreviation"),        tr("G", "Green abbreviation"),
        tr("B", "Blue abbreviation"),       tr("H", "Hue abbreviation"),
        tr("S", "Saturation abbreviation"), tr("I", "Intensity abbreviation"),
    };
    for (int i = 0; i < RowCount; ++i)
        rowLabel(i)->setText(texts[i]);
}

void TovikColourPickerWidget::setColour(const RGBData& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    value(Red) = colour.red / 255.0f;
    value(Green) = colour.green / 255.0f;
    value(Blue) = colour.blue / 255.0f;
    hsvFromRgb();
    for (Row& row : m_rows)
        row.hasValue = true;
    refreshViews();
}

PopoverWidget::Handle TovikColourPickerWidget::show(ColourButton* button, Qt::Edge edge,
                                                    Callback changed, Callback finished,
                                                    bool showTemperature)
{
    PopoverWidget::closePopoverContaining(this);
    m_temperature->setVisible(showTemperature);
    setColour(button->colour());
    m_changed = std::move(changed);
    m_finished = std::move(finished);
    return PopoverWidget::showPopover(this, button->parentWidget(), button->geometry(), edge,
                                      false);
}

void TovikColourPickerWidget::hideEvent(QHideEvent* event)
{
    if (m_colour.isComplete() && m_finished)
        m_finished(m_colour);
    m_changed = nullptr;
    m_finished = nullptr;
    TranslatableWidget<QWidget>::hideEvent(event);
}

void TovikColourPickerWidget::defaultValue(int row, float v)
{
    Row& r = m_rows[std::size_t(row)];
    if (!r.hasValue)
        r.value = v;
    r.hasValue = true;
}

void TovikColourPickerWidget::onComponent(int row, float x)
{
    switch (row) {
    case Red:
    case Green:
    case Blue: {
        value(row) = x;
        m_rows[std::size_t(row)].hasValue = true;
        const auto has = [this](int r) { return rowHasValue(r); };
        if (has(Red) && has(Green) && has(Blue)) {
            hsvFromRgb();
            for (int r : {Hue, Saturation, Intensity})
                m_rows[std::size_t(r)].hasValue = true;
        }
        break;
    }
    case Hue:
        if (!rowHasValue(Hue)) {
            for (int r : {Saturation, Intensity})
                if (value(r) == 0.0f) {
                    value(r) = 1.0f;
                    m_rows[std::size_t(r)].hasValue = true;
                }
        }
        value(Hue) = x;
        m_rows[Hue].hasValue = true;
        defaultValue(Saturation, 0.0f);
        defaultValue(Intensity, 1.0f);
        rgbFromHsv();
        break;
    case Saturation:
    case Intensity:
        // The other of the two: saturation 0 (a grey) or intensity 1 (full brightness).
        value(row) = x;
        m_rows[std::size_t(row)].hasValue = true;
        defaultValue(Hue, 0.0f);
        if (row == Saturation)
            defaultValue(Intensity, 1.0f);
        else
            defaultValue(Saturation, 0.0f);
        rgbFromHsv();
        break;
    default:
        return;
    }
    commit();
    refreshViews();
}

void TovikColourPickerWidget::onHueSaturation(uint hue, uint saturation)
{
    value(Hue) = hue / 360.0f;
    value(Saturation) = saturation / 255.0f;
    defaultValue(Intensity, 1.0f);
    rgbFromHsv();
    for (Row& row : m_rows)
        row.hasValue = true;
    commit();
    refreshViews();
}

void TovikColourPickerWidget::onTemperature(quint8 temperature)
{
    const RGBData before = m_colour;
    m_colour.temperature = temperature;
    m_colour.mask |= RGBData::TemperatureBit;
    if (m_colour == before)
        return;
    {
        const QSignalBlocker blocker(m_temperature);
        m_temperature->setValue(temperature);
    }
    report();
}

void TovikColourPickerWidget::rgbFromHsv()
{
    hsvToRgbF(value(Hue), value(Saturation), value(Intensity), &value(Red), &value(Green),
              &value(Blue));
    for (int r : {Red, Green, Blue})
        m_rows[std::size_t(r)].hasValue = true;
}

void TovikColourPickerWidget::hsvFromRgb()
{
    rgbToHsvF(value(Red), value(Green), value(Blue), &value(Hue), &value(Saturation),
              &value(Intensity));
}

void TovikColourPickerWidget::commit()
{
    const RGBData before = m_colour;
    std::uint8_t* bytes[] = {&m_colour.red, &m_colour.green, &m_colour.blue};
    for (int r : {Red, Green, Blue}) {
        if (!rowHasValue(r))
            continue;
        *bytes[r] = std::uint8_t(std::min(int(value(r) * 255 + 0.5f), 255));
        m_colour.mask |= std::uint8_t(1u << r);
    }
    if (m_colour != before)
        report();
}

void TovikColourPickerWidget::report()
{
    if (m_changed)
        m_changed(m_colour);
    emit colourChanged(m_colour);
}

void TovikColourPickerWidget::refreshViews()
{
    for (Row& row : m_rows) {
        const QSignalBlocker sliderBlocker(row.slider);
        const QSignalBlocker spinBlocker(row.spinBox);
        if (row.hasValue) {
            row.slider->setLevel(row.value);
            const int maximum = row.spinBox->maximum();
            int shown = int(maximum * row.value + 0.5f);
            if (row.spinBox->wrapping())
                shown %= maximum;
            row.spinBox->setValue(shown);
        } else {
            row.slider->clearLevel();
            row.spinBox->setValue(0);
            row.spinBox->clear();
        }
    }
    {
        const QSignalBlocker blocker(m_hsPicker);
        if ((m_colour.mask & pickerRgbBits) == pickerRgbBits)
            m_hsPicker->setHueSaturation(uint(value(Hue) * 360), int(value(Saturation) * 255));
        else
            m_hsPicker->clearMarker();
    }
    {
        const QSignalBlocker blocker(m_temperature);
        if (m_colour.mask & RGBData::TemperatureBit)
            m_temperature->setValue(m_colour.temperature);
        else
            m_temperature->clearValue();
    }
    const QColor base = (m_colour.mask & pickerShownBits) == pickerShownBits
                            ? QColor::fromRgba64(m_colour.red * 257, m_colour.green * 257,
                                                 m_colour.blue * 257, m_colour.level * 257)
                            : QColor();
    for (Row& row : m_rows)
        row.slider->setReferenceColour(base);
}
