// TovikColourPaletteWidget: the grid of saved-colour swatches, one ColourSwatchButton per colour
// of a ColourPalette in palette order, three to a row. A click reports the swatch's colour; a
// swatch's context menu asks for the colour to be deleted.
#pragma once

#include "zelkor_core/rgb_data_meta_type.h"

#include <QPoint>
#include <QWidget>

class ColourPalette;
class ColourSwatchButton;
class FlowLayout;

class TovikColourPaletteWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TovikColourPaletteWidget(QWidget* parent = nullptr);

    ColourPalette* palette() const { return m_palette; }
    void setPalette(ColourPalette* palette);
    // The swatch of the first palette entry equal to the colour; null when there is none.
    ColourSwatchButton* buttonForColour(const RGBData& colour) const;
    ColourSwatchButton* button(int index) const;
    int buttonCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void colourClicked(RGBData colour);
    void deleteColourRequested(RGBData colour);

private:
    void rebuild();
    ColourSwatchButton* makeButton();
    void showButtonMenu(ColourSwatchButton* button, const QPoint& position);

    FlowLayout* m_layout;
    ColourPalette* m_palette = nullptr;
};
