#include "scene_colour_widgets_screenshot.h"

#include "screenshot_file.h"

#include "tests/support/recording_icmy_editor.h"

#include "widgets/scene/colour_swatch_button.h"
#include "widgets/scene/colour_temperature_widget.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/static_scene_colour_swatch_data_provider.h"
#include "widgets/scene/tovik_colour_palette_widget.h"
#include "widgets/scene/tovik_colour_picker_widget.h"
#include "widgets/scene/tovik_colour_swatch_widget.h"

#include "zelkor_widgets/colour_button.h"
#include "zelkor_widgets/colour_palette.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QSpinBox>
#include <QTest>

#include <cstdio>

namespace {

bool deleteSwatch(ColourSwatchButton* swatch)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, swatch->rect().center());
    QApplication::sendEvent(swatch, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || menu->actions().isEmpty())
        return false;
    menu->actions().front()->trigger();
    menu->close();
    return true;
}

} // namespace

bool writeSceneColourWidgetsImage(const QString& folder)
{
    RecordingIcmyEditor adapter;
    ColourPalette palette;
    for (const RGBData& colour :
         {RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(255, 128, 0), RGBData::fromRgb(255, 255, 0),
          RGBData::fromRgb(0, 200, 0), RGBData::fromRgb(0, 200, 255), RGBData::fromRgb(0, 0, 255),
          RGBData::fromRgb(160, 0, 255), RGBData::fromRgb(255, 255, 255)})
        palette.addColour(colour);
    StaticSceneColourSwatchDataProvider provider(&adapter, &palette);

    QWidget sheet;
    sheet.setWindowTitle(QStringLiteral("Scene colour widgets"));
    auto* layout = new QVBoxLayout(&sheet);
    auto* cards = new QHBoxLayout;
    auto* intensity = new IntensityEditorCardWidget(&adapter);
    auto* colourMix = new IcmyEditorWidget(&adapter);
    auto* swatches = new TovikColourSwatchWidget(&provider);
    auto* temperature = new ColourTemperatureWidget;
    cards->addWidget(intensity);
    cards->addWidget(colourMix, 1);
    cards->addWidget(swatches);
    cards->addWidget(temperature);
    layout->addLayout(cards);
    auto* buttonRow = new QHBoxLayout;
    auto* anchor = new ColourButton;
    anchor->setColour(RGBData::fromRgb(255, 40, 40));
    anchor->setFixedSize(60, 30);
    buttonRow->addWidget(anchor);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    layout->addStretch(1);
    intensity->setFixedHeight(400);
    sheet.resize(1300, 900);
    sheet.show();
    if (!QTest::qWaitForWindowExposed(&sheet))
        return false;

    adapter.show(RecordingIcmyEditor::level(2, 128), {RGBData::fromRgb(255, 128, 0)});
    temperature->setValue(171);

    // The 75 % level button.
    auto* button75 =
        qobject_cast<ColourSwatchButton*>(intensity->levelColumn()->layout()->itemAt(1)->widget());
    QTest::mouseClick(button75, Qt::LeftButton, {}, button75->rect().center());
    const bool recorded = adapter.intensityCalls == std::vector<std::uint8_t>{191};
    std::printf("intensity card sent %s\n", recorded ? "191" : "something else");
    adapter.show(RecordingIcmyEditor::level(2, 191), adapter.colours());

    // The last of eight swatches goes through its context menu, leaving seven.
    const bool deleted = deleteSwatch(swatches->paletteWidget()->button(7));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("swatches left: %d\n", palette.count());

    TovikColourPickerWidget picker(&palette);
    const PopoverWidget::Handle popover = picker.show(anchor, Qt::BottomEdge, {}, {}, true);
    QSpinBox* hue = picker.rowSpinBox(TovikColourPickerWidget::Hue);
    hue->setFocus();
    hue->selectAll();
    QTest::keyClicks(hue, QStringLiteral("180"));
    QTest::keyClick(hue, Qt::Key_Return);

    const bool ok = writeWindowImage(sheet, QDir(folder).filePath("scene-colour-widgets.png"));
    PopoverWidget::closePopover(popover);
    return ok && recorded && deleted && palette.count() == 7 && PopoverWidget::isOpen(popover);
}
