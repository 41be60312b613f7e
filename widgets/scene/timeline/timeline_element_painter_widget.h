// The side panel of the timeline element painter: the preset editor over the painter's
// parameters, with scenes offered beside presets and media, limited to the edited scene's space,
// and the parameters' Reset and Randomise actions in the panel's tool bar.
#pragma once

#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class PresetTemplateEditorWidget;
class TovikAppEngine;

class TimelineElementPainterWidget : public TranslatableWidget<PropertiesView<QWidget>, Ui::NoForm>
{
    Q_OBJECT
public:
    // The engine's scene editor and element painter must exist.
    explicit TimelineElementPainterWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~TimelineElementPainterWidget() override;

    PresetTemplateEditorWidget* presetEditor() const { return m_presetEditor; }

private:
    void followScene();

    TovikAppEngine& m_engine;
    PresetTemplateEditorWidget* m_presetEditor;
};
