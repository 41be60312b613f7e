#include "colour_picker_sheet.h"

#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/colour_picker.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

QWidget* createColourPickerSheet()
{
    auto* sheet = new QWidget();
    // A palette for the palette view, owned by the sheet and listed while it lives.
    auto* palette = new ColourPalette(sheet);
    for (int i = 0; i < 14; ++i)
        palette->addColour(RGBData::fromRgb(std::uint8_t(i * 18), std::uint8_t(255 - i * 15),
                                            std::uint8_t(i % 2 ? 200 : 40)));
    palette->addColour(RGBData(255, 0, 0, 128, 128, RGBData::AllChannels));
    ColourPalette::registerPalette(palette);

    auto* grid = new QGridLayout(sheet);
    const std::vector<RGBData> mixed = {RGBData::fromRgb(230, 40, 40),
                                        RGBData::fromRgb(40, 200, 90),
                                        RGBData::fromRgb(60, 90, 240)};
    struct Shot
    {
        const char* title;
        ColourPicker::View view;
        ColourPicker::ColourModel model;
        bool multiple;
    };
    const Shot shots[] = {
        {"HSI, one colour", ColourPicker::HueSaturation, ColourPicker::RGB, false},
        {"HSI, three colours", ColourPicker::HueSaturation, ColourPicker::RGB, true},
        {"RGB, one colour", ColourPicker::Sliders, ColourPicker::RGB, false},
        {"CMY, three colours", ColourPicker::Sliders, ColourPicker::CMY, true},
        {"Palette", ColourPicker::Palette, ColourPicker::RGB, false},
    };
    int index = 0;
    for (const Shot& shot : shots) {
        auto* cell = new QWidget(sheet);
        auto* layout = new QVBoxLayout(cell);
        layout->addWidget(new QLabel(QString::fromLatin1(shot.title), cell));
        auto* picker = new ColourPicker(cell);
        picker->setMinimumSize(420, 260);
        picker->setColourModel(shot.model);
        picker->setView(shot.view);
        if (shot.multiple)
            picker->setColours(mixed);
        else
            picker->setColour(RGBData::fromRgb(250, 160, 30));
        layout->addWidget(picker);
        grid->addWidget(cell, index / 2, index % 2);
        ++index;
    }
    return sheet;
}
