// StaticSceneContextWidget: the panel that edits the look of a static (or dynamic) scene: a
// vertical tool bar of fixture selections beside a horizontally scrolling row of six cards
// (intensity, colour temperature, saved colours, colour picker, direct colour, extended
// functions). Cards show by the functions the project's fixtures offer and enable by what the
// selected fixtures can edit.
#pragma once

#include "plan/editable_fixture_selector.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class QToolBar;
class ColourSwatchCardWidget;
class ColourTemperatureEditorCardWidget;
class DirectColourEditorWidget;
class ExtendedFunctionEditorWidget;
class IcmyEditorWidget;
class IntensityEditorCardWidget;
class SceneEditor;
class SemiScrollArea;
class StaticSceneColourSwatchDataProvider;
class TovikAppEngine;

class StaticSceneContextWidget : public TranslatableWidget<QWidget>
{
public:
    StaticSceneContextWidget(TovikAppEngine* engine, QWidget* parent = nullptr);

    // The row back at its left end, the saved colours at their top.
    void reset();
    void retranslate() override;
    void updateEnabledCards();
    void updateVisibleCards();

    QToolBar* toolBar() const { return m_toolBar; }
    SemiScrollArea* scrollArea() const { return m_scrollArea; }
    IntensityEditorCardWidget* intensityCard() const { return m_intensityCard; }
    ColourTemperatureEditorCardWidget* temperatureCard() const { return m_temperatureCard; }
    ColourSwatchCardWidget* swatchCard() const { return m_swatchCard; }
    IcmyEditorWidget* pickerCard() const { return m_pickerCard; }
    DirectColourEditorWidget* directColourCard() const { return m_directColourCard; }
    ExtendedFunctionEditorWidget* extendedCard() const { return m_extendedCard; }
    EditableFixtureSelector& selector() { return m_selector; }

private:
    TovikAppEngine* m_engine;
    SceneEditor* m_sceneEditor;
    EditableFixtureSelector m_selector;
    QToolBar* m_toolBar;
    SemiScrollArea* m_scrollArea;
    StaticSceneColourSwatchDataProvider* m_swatchProvider;
    IntensityEditorCardWidget* m_intensityCard;
    ColourTemperatureEditorCardWidget* m_temperatureCard;
    ColourSwatchCardWidget* m_swatchCard;
    IcmyEditorWidget* m_pickerCard;
    DirectColourEditorWidget* m_directColourCard;
    ExtendedFunctionEditorWidget* m_extendedCard;
};
