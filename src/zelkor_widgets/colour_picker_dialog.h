// ColourPickerDialog: the colour picker with Ok and Cancel, and the colours of the active swatch
// beside the buttons; accepting adds the chosen colour to that swatch.
#pragma once

#include "zelkor_core/rgb_data_meta_type.h"
#include "zelkor_widgets/colour_picker.h"

#include <QDialog>

#include <vector>

class ColourSwatchWidget;
class QDialogButtonBox;

class ColourPickerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ColourPickerDialog(QWidget* parent = nullptr);

    ColourPicker* picker() const { return m_picker; }
    ColourSwatchWidget* swatchWidget() const { return m_swatchWidget; }
    RGBData colour() const { return m_colour; }
    void setOption(ColourPicker::Options bits, bool on);

signals:
    void colourChanged(RGBData colour);

public slots:
    void setColour(RGBData colour);
    void setColours(std::vector<RGBData> colours);
    void onColourChanged(RGBData colour);
    void onSwatchColourSelected(RGBData colour);
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clearDefaultButtons();

    ColourPicker* m_picker;
    ColourSwatchWidget* m_swatchWidget = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    RGBData m_colour;
};
