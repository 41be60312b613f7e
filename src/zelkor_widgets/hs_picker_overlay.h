// HSPickerOverlay: something drawn on top of the hue-saturation wheel; tells the wheel to
// repaint through changed().
#pragma once

#include <QObject>

class QPainter;
class HSPicker;

class HSPickerOverlay : public QObject
{
    Q_OBJECT
public:
    explicit HSPickerOverlay(QObject* parent = nullptr);

    virtual void paint(QPainter& painter, const HSPicker& picker) = 0;

signals:
    void changed();
};
