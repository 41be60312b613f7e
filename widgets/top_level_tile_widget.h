// The base of the large panels of the main window: it paints itself as a tile, a rounded
// rectangle in the palette's window colour, leaving the corners outside the rounding unpainted.
#pragma once

#include <QWidget>

class TopLevelTileWidget : public QWidget
{
public:
    explicit TopLevelTileWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
