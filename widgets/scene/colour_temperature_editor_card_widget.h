// ColourTemperatureEditorCardWidget: the static scene editor's colour temperature card, the
// temperature widget over the IcmyEditor adapter. It shows the selection's common temperature,
// blank while the fixtures differ, and offers Clear while any of them holds one.
#pragma once

#include "widgets/scene/editor_card_widget.h"

class ColourTemperatureWidget;
class IcmyEditor;

class ColourTemperatureEditorCardWidget : public EditorCardWidget
{
public:
    explicit ColourTemperatureEditorCardWidget(IcmyEditor* adapter, QWidget* parent = nullptr);

    void clear() override;
    void refreshValues();

    ColourTemperatureWidget* temperatureWidget() const { return m_temperatureWidget; }

private:
    IcmyEditor* m_adapter;
    ColourTemperatureWidget* m_temperatureWidget;
};
