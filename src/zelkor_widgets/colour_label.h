// ColourLabel: a framed, clickable preview of one colour; an incomplete colour shows only the
// checker pattern.
#pragma once

#include "zelkor_core/checker_brush.h"
#include "zelkor_core/rgb_data_meta_type.h"

#include <QFrame>

class ColourLabel : public QFrame
{
    Q_OBJECT
public:
    explicit ColourLabel(QWidget* parent = nullptr);
    explicit ColourLabel(const RGBData& colour, QWidget* parent = nullptr);

    RGBData colour() const { return m_colour; }
    void setColour(const RGBData& colour);

signals:
    void clicked(RGBData colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RGBData m_colour;
    CheckerBrush m_checker{10};
};
