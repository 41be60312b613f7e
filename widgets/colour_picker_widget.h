// ColourPickerWidget: a colour picker with a row of recently used colours under it, shown in a
// popover next to a colour button. The application keeps one shared instance and moves it from
// popover to popover; the recent colours are the active colour swatch, shared with the colour
// picker dialog.
#pragma once

#include "zelkor_core/rgb_data_meta_type.h"
#include "zelkor_widgets/popover_widget.h"

#include <QWidget>

#include <functional>
#include <vector>

class ColourButton;
class ColourPicker;
class ColourSwatchWidget;

class ColourPickerWidget : public QWidget
{
    Q_OBJECT
public:
    using ColourCallback = std::function<void(const RGBData&)>;

    explicit ColourPickerWidget(QWidget* parent = nullptr);

    // Opens the shared instance in a popover at the anchor on the given edge, closing the popover
    // it was in first (QWidget::show still shows a picker where it is). The colour callback hears
    // every chosen colour (by default the anchor takes it), the close callback the colour when the
    // popover closes, unless it then shows no set colour (several different colours).
    static PopoverWidget::Handle show(ColourButton* anchor, Qt::Edge edge,
                                      ColourCallback colourCallback, ColourCallback closeCallback,
                                      bool showTemperature, bool showAlpha);

    RGBData colour() const { return m_colour; }
    void setColour(RGBData colour);
    // Several selected objects with different colours.
    void setColours(std::vector<RGBData> colours);
    // Option bit 1 shows the alpha controls, bit 2 the temperature controls.
    void setPickerOption(int option, bool on);
    // Chains the tab order first, the picker, the recent colours, next; gives the last widget.
    QWidget* setTabOrder(QWidget* first, QWidget* next);

signals:
    void colourChanged(RGBData colour);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onPickerColourChanged(RGBData colour);
    void onSwatchColourSelected(RGBData colour);
    void reportColour();

    ColourPicker* m_picker;
    ColourSwatchWidget* m_swatches;
    RGBData m_colour;
    bool m_changed = false;
    ColourCallback m_colourCallback;
    ColourCallback m_closeCallback;
    // Whether the picker was shown since it last reported its hiding: one showing, one report.
    bool m_shown = false;
};
