// ColourSwatchCardWidget: the static scene editor's card of saved colours, the swatch panel over a
// data provider. It holds no values of its own, so it is never clearable.
#pragma once

#include "widgets/scene/editor_card_widget.h"

#include <QCoreApplication>

class ColourSwatchDataProvider;
class TovikColourSwatchWidget;

class ColourSwatchCardWidget : public EditorCardWidget
{
    Q_DECLARE_TR_FUNCTIONS(ColourSwatchCardWidget)

public:
    explicit ColourSwatchCardWidget(ColourSwatchDataProvider* provider, QWidget* parent = nullptr);

    // Scrolls the swatch panel to its top.
    void resetScroll();

    TovikColourSwatchWidget* swatchWidget() const { return m_swatchWidget; }

private:
    TovikColourSwatchWidget* m_swatchWidget;
};
