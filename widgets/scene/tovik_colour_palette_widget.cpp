#include "widgets/scene/tovik_colour_palette_widget.h"

#include "widgets/scene/colour_swatch_button.h"

#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/flow_layout.h"

#include <QMenu>

namespace {
constexpr int paletteSwatchSide = 48;

// A swatch's data as a colour; anything that is not one reads as the default colour.
RGBData swatchColour(const QVariant& data)
{
    return data.canConvert<RGBData>() ? data.value<RGBData>() : RGBData();
}
} // namespace

TovikColourPaletteWidget::TovikColourPaletteWidget(QWidget* parent)
    : QWidget(parent), m_layout(new FlowLayout(this, 0, 0, 0))
{
    registerRgbDataMetaTypes();
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
}

void TovikColourPaletteWidget::setPalette(ColourPalette* palette)
{
    if (palette == m_palette)
        return;
    if (m_palette)
        disconnect(m_palette, nullptr, this, nullptr);
    m_palette = palette;
    rebuild();
    if (m_palette)
        connect(m_palette, &ColourPalette::changed, this, &TovikColourPaletteWidget::rebuild);
}

ColourSwatchButton* TovikColourPaletteWidget::buttonForColour(const RGBData& colour) const
{
    if (!m_palette)
        return nullptr;
    for (int i = 0; i < m_palette->count(); ++i)
        if (m_palette->colour(i) == colour)
            return button(i);
    return nullptr;
}

ColourSwatchButton* TovikColourPaletteWidget::button(int index) const
{
    QLayoutItem* item = index >= 0 ? m_layout->itemAt(index) : nullptr;
    return item ? qobject_cast<ColourSwatchButton*>(item->widget()) : nullptr;
}

int TovikColourPaletteWidget::buttonCount() const
{
    return m_layout->count();
}

QSize TovikColourPaletteWidget::sizeHint() const
{
    const int n = m_palette ? m_palette->count() : 0;
    return QSize(3 * paletteSwatchSide, ((n + 2) / 3) * paletteSwatchSide);
}

QSize TovikColourPaletteWidget::minimumSizeHint() const
{
    return sizeHint();
}

void TovikColourPaletteWidget::rebuild()
{
    const int n = m_palette ? m_palette->count() : 0;
    int m = m_layout->count();
    const int before = m;
    while (m > n) {
        QLayoutItem* item = m_layout->takeAt(--m);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    for (; m < n; ++m)
        m_layout->addWidget(makeButton());
    if (m != before)
        updateGeometry();
    for (int j = 0; j < n; ++j) {
        const RGBData colour = m_palette->colour(j);
        constexpr std::uint8_t shown =
            RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit | RGBData::LevelBit;
        ColourSwatchButton* swatch = button(j);
        swatch->setColour((colour.mask & shown) == shown
                              ? QColor::fromRgba64(colour.red * 257, colour.green * 257,
                                                   colour.blue * 257, colour.level * 257)
                              : QColor());
        swatch->data = QVariant::fromValue(colour);
    }
}

ColourSwatchButton* TovikColourPaletteWidget::makeButton()
{
    auto* swatch = new ColourSwatchButton(this);
    swatch->setFocusPolicy(Qt::ClickFocus);
    swatch->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(swatch, &ColourSwatchButton::clicked, this,
            [this](const QVariant& data) { emit colourClicked(swatchColour(data)); });
    connect(swatch, &QWidget::customContextMenuRequested, this,
            [this, swatch](const QPoint& position) { showButtonMenu(swatch, position); });
    return swatch;
}

void TovikColourPaletteWidget::showButtonMenu(ColourSwatchButton* button, const QPoint& position)
{
    const RGBData colour = swatchColour(button->data);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(tr("Delete"));
    connect(remove, &QAction::triggered, this,
            [this, colour] { emit deleteColourRequested(colour); });
    menu->popup(button->mapToGlobal(position));
}
