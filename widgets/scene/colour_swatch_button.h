// ColourSwatchButton: a colour patch drawn as a card that emits its data value when clicked with
// the left button. The level buttons of the intensity card, the preset swatches of the colour
// temperature widget and the saved-colour swatches are made of it.
#pragma once

#include "widgets/card_styled_widget.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

class ColourSwatchButton : public CardStyledWidget<QWidget>
{
    Q_OBJECT
public:
    explicit ColourSwatchButton(QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour);

    QSize minimumSizeHint() const override;

    // Set directly by the creator; emitted with clicked.
    QVariant data;

signals:
    void clicked(QVariant data);

protected:
    void initCardStyle(CardStyle& card) const override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_colour;
};
