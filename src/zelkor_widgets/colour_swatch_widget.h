// ColourSwatchWidget: a row of colour buttons showing the colours of one swatch; a click on a
// button reports its colour.
#pragma once

#include "zelkor_core/rgb_data_meta_type.h"
#include "zelkor_widgets/colour_button.h"
#include "zelkor_widgets/widget_array.h"

#include <QHBoxLayout>
#include <QPointer>

class ColourSwatch;

class ColourSwatchWidget : public WidgetArray<ColourButton, QHBoxLayout>
{
    Q_OBJECT
public:
    explicit ColourSwatchWidget(QWidget* parent = nullptr);

    ColourSwatch* swatch() const { return m_swatch; }
    void setSwatch(ColourSwatch* swatch);

signals:
    void colourSelected(RGBData colour);

public slots:
    void onColourSelected();
    void onSwatchChanged();

private:
    QPointer<ColourSwatch> m_swatch;
};
