// Recent-colour swatches, their button row and the colour picker dialog around the picker.
#include "zelkor_widgets/colour_button.h"
#include "zelkor_widgets/colour_picker_dialog.h"
#include "zelkor_widgets/colour_swatch.h"
#include "zelkor_widgets/colour_swatch_widget.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace colour_swatch_test {

const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData green = RGBData::fromRgb(0, 255, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);

TEST(ColourSwatchTest, MostRecentFirst)
{
    ColourSwatch swatch;
    EXPECT_EQ(swatch.colours(), std::vector<RGBData>(3));
    QSignalSpy changed(&swatch, &ColourSwatch::swatchChanged);
    swatch.addColour(red);
    swatch.addColour(green);
    swatch.addColour(blue);
    EXPECT_EQ(swatch.colours(), (std::vector<RGBData>{blue, green, red}));
    EXPECT_EQ(changed.count(), 3);
    swatch.addColour(blue);
    EXPECT_EQ(changed.count(), 3);
    swatch.addColour(red);
    EXPECT_EQ(swatch.colours(), (std::vector<RGBData>{red, blue, green}));
    swatch.setCapacity(5);
    EXPECT_EQ(swatch.colours(), (std::vector<RGBData>{red, blue, green, RGBData(), RGBData()}));
    changed.clear();
    swatch.setCapacity(5);
    EXPECT_EQ(changed.count(), 0);
    swatch.setCapacity(1);
    EXPECT_EQ(swatch.colours(), (std::vector<RGBData>{red}));
    swatch.addColour(green);
    EXPECT_EQ(swatch.colours(), (std::vector<RGBData>{green}));
}

TEST(ColourSwatchTest, OneActiveSwatch)
{
    auto first = std::make_unique<ColourSwatch>();
    ColourSwatch second;
    QSignalSpy firstActive(first.get(), &ColourSwatch::activeSwatchChanged);
    first->activate();
    first->activate();
    EXPECT_EQ(ColourSwatch::activeSwatch(), first.get());
    EXPECT_EQ(firstActive.count(), 1);
    second.deactivate();
    EXPECT_EQ(ColourSwatch::activeSwatch(), first.get());
    first.reset();
    EXPECT_EQ(ColourSwatch::activeSwatch(), nullptr);
    ColourPickerDialog dialog;
    EXPECT_EQ(dialog.swatchWidget(), nullptr);
}

TEST(ColourSwatchWidgetTest, ShowsTheSwatchAsButtons)
{
    ColourSwatch swatch;
    ColourSwatchWidget widget;
    EXPECT_EQ(widget.count(), 0);
    widget.setSwatch(&swatch);
    ASSERT_EQ(widget.count(), 3);
    EXPECT_EQ(widget.widgetAt(0)->colour(), RGBData());
    swatch.addColour(green);
    EXPECT_EQ(widget.widgetAt(0)->colour(), green);
    swatch.setCapacity(5);
    EXPECT_EQ(widget.count(), 5);

    QSignalSpy selected(&widget, &ColourSwatchWidget::colourSelected);
    widget.widgetAt(0)->resize(30, 30);
    QTest::mouseClick(widget.widgetAt(0), Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<RGBData>(), green);

    widget.setSwatch(nullptr);
    EXPECT_EQ(widget.count(), 0);
    EXPECT_TRUE(widget.isHidden());
}

TEST(ColourPickerDialogTest, AcceptingAddsToTheActiveSwatch)
{
    ColourSwatch swatch;
    swatch.activate();
    for (const RGBData& colour : {red, green, blue}) {
        ColourPickerDialog dialog;
        dialog.setColour(colour);
        dialog.accept();
    }
    EXPECT_EQ(swatch.colours(), (std::vector<RGBData>{blue, green, red}));

    ColourPickerDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Colour Picker"));
    EXPECT_EQ(dialog.minimumWidth(), 340);
    ASSERT_NE(dialog.swatchWidget(), nullptr);
    EXPECT_EQ(dialog.swatchWidget()->count(), 3);
    for (QPushButton* button :
         dialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }

    // A swatch button sets the picker's colour, and the dialog reports the change.
    QSignalSpy changed(&dialog, &ColourPickerDialog::colourChanged);
    ColourButton* greenButton = dialog.swatchWidget()->widgetAt(1);
    greenButton->resize(30, 30);
    QTest::mouseClick(greenButton, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<RGBData>(), green);
    EXPECT_EQ(dialog.picker()->colour(), green);

    // A mixed selection is added as it is, incomplete.
    dialog.setColours({red, blue});
    dialog.accept();
    EXPECT_EQ(swatch.colours().front(), RGBData());
    swatch.deactivate();
}

TEST(ColourPickerDialogTest, NoButtonBecomesDefaultWhenShown)
{
    ColourPickerDialog dialog;
    dialog.show();
    QApplication::processEvents();
    for (QPushButton* button :
         dialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
    }
    // Return after typing a component stays in the dialog.
    auto* box = dialog.picker()->findChild<QAbstractSpinBox*>(QStringLiteral("redSpinBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("40"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.colour().red, 40);
    dialog.hide();
}

TEST(ColourPickerDialogTest, TheDialogsColourIsThePickersColour)
{
    // Without the alpha option the picker shows any colour opaque; the dialog keeps what it shows,
    // also when the picker already showed it and so reported no change.
    const RGBData halfClear(10, 20, 30, 128, 128, RGBData::AllChannels);
    ColourPickerDialog dialog;
    for (int i = 0; i < 2; ++i) {
        dialog.setColour(halfClear);
        EXPECT_EQ(dialog.colour(), RGBData::fromRgb(10, 20, 30)) << i;
    }
    dialog.onSwatchColourSelected(halfClear);
    EXPECT_EQ(dialog.colour(), RGBData::fromRgb(10, 20, 30));
}

TEST(ColourPickerDialogTest, ADestroyedSwatchLeavesNoRow)
{
    auto swatch = std::make_unique<ColourSwatch>();
    swatch->activate();
    ColourPickerDialog withRow;
    EXPECT_NE(withRow.swatchWidget(), nullptr);
    swatch.reset();
    EXPECT_EQ(ColourSwatch::activeSwatch(), nullptr);
    EXPECT_EQ(withRow.swatchWidget()->count(), 3);
    ColourPickerDialog withoutRow;
    EXPECT_EQ(withoutRow.swatchWidget(), nullptr);
    withoutRow.setColour(red);
    withoutRow.accept();
    EXPECT_EQ(ColourSwatch::activeSwatch(), nullptr);
}

} // namespace colour_swatch_test

// On a bare X server Qt's platform gives standard dialog buttons icons; the colour picker's OK
// and Cancel show their texts alone, as the program's other dialogs do.
TEST(ColourPickerDialogButtonsX11, OkAndCancelShowNoIcons)
{
    ColourPickerDialog dialog;
    dialog.show();
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_NE(
            box->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, box), 0)
            << "the platform offers icons here, which the dialog leaves off";
    ASSERT_EQ(box->buttons().size(), 2);
    for (QAbstractButton* button : box->buttons())
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
    dialog.reject();
}
