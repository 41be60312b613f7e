#include "widgets/scene/static_scene_context_widget.h"

#include "widgets/card_style.h"
#include "widgets/scene/colour_swatch_card_widget.h"
#include "widgets/scene/colour_temperature_editor_card_widget.h"
#include "widgets/scene/direct_colour_editor_widget.h"
#include "widgets/scene/extended_function_editor_widget.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/static_scene_colour_swatch_data_provider.h"

#include "editor/direct_colour_editor.h"
#include "editor/editor.h"
#include "editor/extended_function_editor.h"
#include "editor/icmy_editor.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include <QBoxLayout>
#include <QScrollBar>
#include <QToolBar>

StaticSceneContextWidget::StaticSceneContextWidget(TovikAppEngine* engine, QWidget* parent)
    : TranslatableWidget<QWidget>(parent), m_engine(engine),
      m_sceneEditor(engineSceneEditor(*engine)), m_selector(*engine), m_toolBar(new QToolBar),
      m_scrollArea(new SemiScrollArea(Qt::Horizontal))
{
    m_toolBar->setOrientation(Qt::Vertical);
    using Command = EditableFixtureSelector::Command;
    for (const Command command :
         {EditableFixtureSelector::SelectNone, EditableFixtureSelector::SelectAll,
          EditableFixtureSelector::SelectOdd, EditableFixtureSelector::SelectEven,
          EditableFixtureSelector::SelectRandom}) {
        m_toolBar->addAction(m_selector.action(command));
    }
    m_toolBar->addSeparator();
    for (const Command command : {EditableFixtureSelector::Intensity, EditableFixtureSelector::Cct,
                                  EditableFixtureSelector::Colour})
        m_toolBar->addAction(m_selector.action(command));
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_selector.action(EditableFixtureSelector::InvertSelection));

    IcmyEditor* icmy = &m_sceneEditor->icmyEditor();
    m_swatchProvider =
        new StaticSceneColourSwatchDataProvider(icmy, &m_sceneEditor->palette(), this);
    m_intensityCard = new IntensityEditorCardWidget(icmy);
    m_temperatureCard = new ColourTemperatureEditorCardWidget(icmy);
    m_swatchCard = new ColourSwatchCardWidget(m_swatchProvider);
    m_pickerCard = new IcmyEditorWidget(icmy);
    m_directColourCard = new DirectColourEditorWidget(&m_sceneEditor->directColourEditor());
    m_extendedCard = new ExtendedFunctionEditorWidget(&m_sceneEditor->extendedFunctionEditor());

    const int spacing = standardSpacing();
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, spacing, 0, spacing);
    for (QWidget* card :
         std::initializer_list<QWidget*>{m_intensityCard, m_temperatureCard, m_swatchCard,
                                         m_pickerCard, m_directColourCard, m_extendedCard})
        rowLayout->addWidget(card, 0);
    rowLayout->addStretch(1);

    m_scrollArea->setFrameStyle(0);
    QPalette transparent = m_scrollArea->palette();
    transparent.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
    m_scrollArea->setPalette(transparent);
    m_scrollArea->setWidget(row);
    m_scrollArea->setFillViewport(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(spacing, 0, spacing, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scrollArea);

    updateEnabledCards();
    if (Editor* editor = Editor::instance())
        connect(editor, &Editor::rebuildEditorRequest, this,
                &StaticSceneContextWidget::updateVisibleCards);
    connect(icmy, &IcmyEditor::editableFunctionsChanged, this,
            &StaticSceneContextWidget::updateEnabledCards);
    updateVisibleCards();
}

void StaticSceneContextWidget::reset()
{
    m_scrollArea->horizontalScrollBar()->setValue(0);
    m_swatchCard->resetScroll();
}

void StaticSceneContextWidget::retranslate()
{
    m_selector.retranslate();
}

void StaticSceneContextWidget::updateEnabledCards()
{
    const std::uint32_t editable = m_sceneEditor->icmyEditor().editable();
    m_intensityCard->setEnabled(editable & IcmyEditor::IntensityEditable);
    m_temperatureCard->setEnabled(editable & IcmyEditor::TemperatureEditable);
    m_swatchCard->setEnabled(editable & IcmyEditor::CmyEditable);
    m_pickerCard->setEnabled(editable & IcmyEditor::CmyEditable);
}

void StaticSceneContextWidget::updateVisibleCards()
{
    Editor* editor = Editor::instance();
    const std::bitset<64> functions = editor ? editor->modelFunctions() : std::bitset<64>();
    const bool mixesColour = functions.test(1) || functions.test(2) || functions.test(3);
    m_intensityCard->setVisible(functions.test(0));
    m_temperatureCard->setVisible(functions.test(4));
    m_swatchCard->setVisible(mixesColour);
    m_pickerCard->setVisible(mixesColour);
    const DirectColourEditor& direct = m_sceneEditor->directColourEditor();
    m_directColourCard->setVisible(direct.enabled() && !direct.entries().empty());
    m_extendedCard->setVisible(m_sceneEditor->extendedFunctionEditor().editableFunctions().any());
}
