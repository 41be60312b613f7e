#include "zelkor_widgets/colour_swatch_widget.h"

#include "zelkor_widgets/colour_swatch.h"

ColourSwatchWidget::ColourSwatchWidget(QWidget* parent)
    : WidgetArray<ColourButton, QHBoxLayout>(parent, SIGNAL(clicked()), this,
                                             SLOT(onColourSelected()))
{
}

void ColourSwatchWidget::setSwatch(ColourSwatch* swatch)
{
    if (swatch == m_swatch)
        return;
    if (m_swatch)
        disconnect(m_swatch, &ColourSwatch::swatchChanged, this,
                   &ColourSwatchWidget::onSwatchChanged);
    m_swatch = swatch;
    if (m_swatch)
        connect(m_swatch, &ColourSwatch::swatchChanged, this, &ColourSwatchWidget::onSwatchChanged);
    onSwatchChanged();
}

void ColourSwatchWidget::onSwatchChanged()
{
    if (!m_swatch) {
        setCount(0);
        return;
    }
    const auto& colours = m_swatch->colours();
    setCount(int(colours.size()));
    for (int i = 0; i < count(); ++i)
        widgetAt(i)->setColour(colours[size_t(i)]);
}

void ColourSwatchWidget::onColourSelected()
{
    if (auto* button = qobject_cast<ColourButton*>(sender()))
        emit colourSelected(button->colour());
}
