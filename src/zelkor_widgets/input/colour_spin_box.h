// ColourSpinBox: a spin box for one colour component in whole units (hue 0..359 wrapping,
// every other component 0..255); reports a value only when the user changed it.
#pragma once

#include "zelkor_widgets/input/colour_slider.h"

#include <QSpinBox>

class ColourSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit ColourSpinBox(ColourSlider::Component component, QWidget* parent = nullptr);

    ColourSlider::Component component() const { return m_component; }
    // Shows a value without reporting it later.
    void setComponentValue(int value);

    void stepBy(int steps) override;

public slots:
    void clear() override;
    void emitColour();

signals:
    void colourChanged(ColourSlider::Component component, int value);

private:
    ColourSlider::Component m_component;
    int m_lastEmitted = -1;
};
