// An on/off switch: a checkable button drawn as a pill-shaped track in the style's Positive
// colour when on and Negative colour when off, with a knob at the left end when off and at the
// right end when on. It moves instantly, without animation.
#pragma once

#include <QAbstractButton>

class SwitchControl : public QAbstractButton
{
public:
    explicit SwitchControl(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const int m_width = 60;
    const int m_height = 30;
    // The knob's slot, including the space around the knob.
    const int m_knobWidth = 39;
    // Distance of the grip lines from the top and bottom edges.
    const int m_gripInset = 8;
};
