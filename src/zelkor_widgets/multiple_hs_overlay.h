// MultipleHSOverlay: marks several colours on the hue-saturation wheel with small circles, for
// a selection whose colours differ.
#pragma once

#include "zelkor_core/rgb_data.h"
#include "zelkor_widgets/hs_picker_overlay.h"

#include <vector>

class MultipleHSOverlay : public HSPickerOverlay
{
    Q_OBJECT
public:
    explicit MultipleHSOverlay(QObject* parent = nullptr);

    const std::vector<RGBData>& colours() const { return m_colours; }
    void setColours(const std::vector<RGBData>& colours);
    void clear();

    void paint(QPainter& painter, const HSPicker& picker) override;

private:
    std::vector<RGBData> m_colours;
};
