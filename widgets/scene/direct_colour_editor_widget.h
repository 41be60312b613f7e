// DirectColourEditorWidget: the direct colour card, one fader per colour channel of the selection
// ("Red", "Green", "White", model-specific names), each edit sent through the DirectColourEditor
// adapter for every model that carries the channel.
#pragma once

#include "widgets/scene/editor_card_widget.h"

#include <QString>

#include <map>

class QHBoxLayout;
class DirectColourEditor;
class DirectParameterWidget;

class DirectColourEditorWidget : public EditorCardWidget
{
public:
    explicit DirectColourEditorWidget(DirectColourEditor* adapter, QWidget* parent = nullptr);
    ~DirectColourEditorWidget() override;

    void rebuildParameters();
    void refreshValues();
    void clear() override;

    // Channel name to its fader.
    const std::map<QString, DirectParameterWidget*>& parameters() const { return m_parameters; }
    QHBoxLayout* rowLayout() const { return m_rowLayout; }

private:
    void onLevelChanged(DirectParameterWidget* fader);
    void deleteParameters();

    DirectColourEditor* m_adapter;
    std::map<QString, DirectParameterWidget*> m_parameters;
    QWidget* m_row;
    QHBoxLayout* m_rowLayout;
};
