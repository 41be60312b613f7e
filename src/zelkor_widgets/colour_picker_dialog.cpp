#include "zelkor_widgets/colour_picker_dialog.h"

#include "zelkor_core/painting_helpers.h"
#include "zelkor_widgets/colour_swatch.h"
#include "zelkor_widgets/colour_swatch_widget.h"
#include "zelkor_widgets/kit_utilities.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ColourPickerDialog::ColourPickerDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint),
      m_picker(new ColourPicker(this))
{
    setWindowTitle(tr("Colour Picker"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker, 1);
    connect(m_picker, &ColourPicker::colourChanged, this, &ColourPickerDialog::onColourChanged);

    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    if (ColourSwatch* swatch = ColourSwatch::activeSwatch()) {
        m_swatchWidget = new ColourSwatchWidget(this);
        m_swatchWidget->setSwatch(swatch);
        connect(m_swatchWidget, &ColourSwatchWidget::colourSelected, this,
                &ColourPickerDialog::onSwatchColourSelected);
        row->addWidget(m_swatchWidget);
        row->addStretch(1);
    }
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    withoutIcons(m_buttons);
    for (QAbstractButton* button : m_buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
    }
    clearDefaultButtons();
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ColourPickerDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ColourPickerDialog::reject);
    row->addWidget(m_buttons);
    setMinimumWidth(scaledPixels(340));
}

void ColourPickerDialog::clearDefaultButtons()
{
    for (QAbstractButton* button : m_buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setDefault(false);
    }
}

void ColourPickerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The button box makes Ok the default button when it is shown; Return, for example after
    // typing a component, would then close the dialog.
    clearDefaultButtons();
}

void ColourPickerDialog::setOption(ColourPicker::Options bits, bool on)
{
    m_picker->setOption(bits, on);
}

void ColourPickerDialog::setColour(RGBData colour)
{
    m_colour = colour;
    m_picker->setColour(colour);
    // The picker may adjust the colour (opaque without the alpha option) without reporting it
    // when it already showed the result.
    m_colour = m_picker->colour();
}

void ColourPickerDialog::setColours(std::vector<RGBData> colours)
{
    m_colour = RGBData();
    m_picker->setColours(std::move(colours));
}

void ColourPickerDialog::onColourChanged(RGBData colour)
{
    m_colour = colour;
    emit colourChanged(colour);
}

void ColourPickerDialog::onSwatchColourSelected(RGBData colour)
{
    m_colour = colour;
    m_picker->setColour(colour);
    m_colour = m_picker->colour();
}

void ColourPickerDialog::accept()
{
    if (ColourSwatch* swatch = ColourSwatch::activeSwatch())
        swatch->addColour(m_colour);
    QDialog::accept();
}
