// TovikColourPickerWidget: the colour picker popup of the preset property editors. It edits one
// colour through six component rows (red, green, blue, hue, saturation, intensity), a
// hue/saturation field, a colour temperature column and the saved-colours panel, and reports each
// change through a callback and a signal. One picker is shared by the colour chase editors of a
// preset's colour properties, each opening it under a step's button.
#pragma once

#include "widgets/scene/colour_swatch_data_provider.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QSpinBox;
class ColourButton;
class ColourPalette;
class ColourSlider;
class ColourTemperatureWidget;
class HSPicker;
class TovikColourSwatchWidget;

class TovikColourPickerWidget : public TranslatableWidget<QWidget>
{
    Q_OBJECT
public:
    using Callback = std::function<void(const RGBData&)>;

    // Binds the saved-colours panel to the picker: a swatch becomes the picked colour.
    class ColourPickerColourSwatchDataProvider : public ColourSwatchDataProvider
    {
    public:
        ColourPickerColourSwatchDataProvider(TovikColourPickerWidget* picker,
                                             ColourPalette* palette);

        ColourPalette* palette() override { return m_palette; }
        void applyColour(const RGBData& colour) override;
        bool canSaveColour() override;
        void saveColour() override;
        void removeColour(const RGBData& colour) override;

    private:
        TovikColourPickerWidget* m_picker;
        ColourPalette* m_palette;
    };

    enum RowIndex { Red = 0, Green, Blue, Hue, Saturation, Intensity, RowCount };

    explicit TovikColourPickerWidget(ColourPalette* palette, QWidget* parent = nullptr);
    ~TovikColourPickerWidget() override;

    RGBData colour() const { return m_colour; }
    // Shows a colour; no callback, no signal.
    void setColour(const RGBData& colour);
    // Opens the picker as a popover beside the button with the button's colour; changed runs on
    // every change, finished when the picker closes with a complete colour. A null handle when
    // the picker is shown already.
    PopoverWidget::Handle show(ColourButton* button, Qt::Edge edge, Callback changed,
                               Callback finished, bool showTemperature);
    using QWidget::show;

    void retranslate() override;

    // A row's value (0..1) and whether it has one.
    float rowValue(int row) const { return m_rows[std::size_t(row)].value; }
    bool rowHasValue(int row) const { return m_rows[std::size_t(row)].hasValue; }
    QLabel* rowLabel(int row) const { return m_rows[std::size_t(row)].label; }
    ColourSlider* rowSlider(int row) const { return m_rows[std::size_t(row)].slider; }
    QSpinBox* rowSpinBox(int row) const { return m_rows[std::size_t(row)].spinBox; }
    HSPicker* hueSaturationPicker() const { return m_hsPicker; }
    ColourTemperatureWidget* temperatureWidget() const { return m_temperature; }
    ColourSwatchDataProvider* swatchProvider() { return &m_provider; }
    TovikColourSwatchWidget* swatchWidget() const { return m_swatches; }

signals:
    void colourChanged(RGBData colour);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    struct Row
    {
        float value = 0.0f;
        bool hasValue = false;
        QLabel* label = nullptr;
        ColourSlider* slider = nullptr;
        QSpinBox* spinBox = nullptr;
    };

    void onComponent(int row, float value);
    void onHueSaturation(uint hue, uint saturation);
    void onTemperature(quint8 value);
    void rgbFromHsv();
    void hsvFromRgb();
    void commit();
    void report();
    void refreshViews();
    float& value(int row) { return m_rows[std::size_t(row)].value; }
    // The row's value, made v first when it has none; either way it has one afterwards.
    void defaultValue(int row, float v);

    ColourPickerColourSwatchDataProvider m_provider;
    ColourTemperatureWidget* m_temperature;
    HSPicker* m_hsPicker;
    TovikColourSwatchWidget* m_swatches;
    std::array<Row, RowCount> m_rows;
    RGBData m_colour;
    Callback m_changed;
    Callback m_finished;
};
