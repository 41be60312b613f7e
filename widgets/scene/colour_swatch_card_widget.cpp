#include "widgets/scene/colour_swatch_card_widget.h"

#include "widgets/scene/tovik_colour_swatch_widget.h"

#include <QBoxLayout>

ColourSwatchCardWidget::ColourSwatchCardWidget(ColourSwatchDataProvider* provider, QWidget* parent)
    : EditorCardWidget(parent), m_swatchWidget(new TovikColourSwatchWidget(provider))
{
    auto* layout = new QVBoxLayout(contentWidget());
    layout->addWidget(m_swatchWidget, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
}

void ColourSwatchCardWidget::resetScroll()
{
    m_swatchWidget->scrollToTop();
}
