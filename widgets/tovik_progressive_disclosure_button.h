// The kit's disclosure button in the application's look: a tool-button panel under the mouse
// and a link-coloured text while it has the keyboard focus.
#pragma once

#include "zelkor_widgets/progressive_disclosure_button.h"

class TovikProgressiveDisclosureButton : public ProgressiveDisclosureButton
{
    Q_OBJECT
public:
    using ProgressiveDisclosureButton::ProgressiveDisclosureButton;

protected:
    void drawBackground(QPainter* painter, const QStyleOptionButton& option) override;
    void drawLabel(QPainter* painter, const QStyleOptionButton& option) override;
};
