// ColourPopoverHandler: owns a colour button for a form component that holds a plain colour
// value, opens the shared colour picker in a popover when the button is clicked and reports every
// chosen colour as an ARGB value (alpha in the top byte).
#pragma once

#include "zelkor_widgets/colour_button.h"
#include "zelkor_widgets/popover_widget.h"

#include <QColor>
#include <QObject>
#include <QPointer>


class ColourPopoverHandler : public QObject
{
    Q_OBJECT
public:
    explicit ColourPopoverHandler(QObject* parent = nullptr);
    // Deletes the button unless its new parent already did.
    ~ColourPopoverHandler() override;

    // The button, made without a parent; null once it was destroyed.
    ColourButton* button() const { return m_button; }
    QRgb colour() const;
    // Sets the button's colour (and the open picker's) without reporting it.
    void setColour(QRgb argb);

    Qt::Edge popoverEdge() const { return m_edge; }
    void setPopoverEdge(Qt::Edge edge) { m_edge = edge; }
    bool showsAlpha() const { return m_showAlpha; }
    void setShowAlpha(bool on) { m_showAlpha = on; }
    bool showsTemperature() const { return m_showTemperature; }
    void setShowTemperature(bool on) { m_showTemperature = on; }

signals:
    void colourChanged(QRgb argb);

public slots:
    void showPopover();

private:
    Qt::Edge m_edge = Qt::BottomEdge;
    bool m_showAlpha = false;
    bool m_showTemperature = false;
    QPointer<ColourButton> m_button;
    PopoverWidget::Handle m_popover;
};
