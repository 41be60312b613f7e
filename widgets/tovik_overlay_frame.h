// The card in the middle of an overlay: a rounded frame in the window colour; it only paints.
#pragma once

#include <QWidget>

class TovikOverlayFrame : public QWidget
{
public:
    explicit TovikOverlayFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
