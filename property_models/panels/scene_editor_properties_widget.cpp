#include "property_models/panels/scene_editor_properties_widget.h"

#include "property_models/panels/panel_editors.h"
#include "property_models/panels/scene_transition_property_widget.h"

#include "property_models/scene_property_model.h"

#include "widgets/scene/preset/preset_template_editor_widget.h"
#include "widgets/scene/preset/tovik_preset_template_element_editor.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"

#include "widgets/engine_model_action.h"
#include "widgets/rebuild_progress_action.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "programming/presets/common_value.h"

#include "model/programming/scene.h"

#include "zelkor_widgets/input/natural_time_edit_widget.h"
#include "zelkor_widgets/layout_helpers.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include "zelkor_core/chrono_meta_type.h"

#include <QAbstractState>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>
#include <vector>

namespace {

constexpr int editedNameId = ScenePropertyModel::Name;
constexpr int editedLengthId = ScenePropertyModel::Length;

// The rows the selected elements play on, as the preset chooser restricts scenes by them:
// nothing selected, their spaces differ, or the one space they share.
CommonValue<int> selectedRowsSpace(SceneEditor& sceneEditor)
{
    const auto [state, space] = sceneEditor.elementEditor().getSelectionSpace();
    CommonValue<int> summary;
    if (state == 0)
        return summary;
    summary.add(space);
    if (state == 1)
        summary.add(space + 1);
    return summary;
}

} // namespace

SceneEditorPropertiesWidget::SceneEditorPropertiesWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_engine(engine), m_sceneEditor(engineSceneEditor(engine)),
      m_model(engineModel(engine, scenePropertyModelMember)), m_nameCaption(new QLabel(this)),
      m_nameEdit(new QLineEdit(this)), m_transitionWidget(new SceneTransitionPropertyWidget(
                                           &m_sceneEditor->transitionModel(), this)),
      m_lengthCaption(new QLabel(this)), m_lengthEdit(new NaturalTimeEditWidget(this)),
      m_cropButton(new ZelkorToolButton(this)), m_emptyPage(new QWidget),
      m_presetEditor(new PresetTemplateEditorWidget(
          engine, &m_sceneEditor->elementEditor().getElementEditor())),
      m_pages(new QStackedWidget(this)), m_grid(new QGridLayout)
{
    for (QLabel* caption : {m_nameCaption, m_lengthCaption})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_nameCaption->setBuddy(m_nameEdit);
    m_lengthCaption->setBuddy(m_lengthEdit);
    m_pages->addWidget(m_emptyPage);
    m_pages->addWidget(m_presetEditor);

    m_grid->setColumnStretch(1, 1);
    m_grid->addWidget(m_nameCaption, 0, 0);
    m_grid->addWidget(m_nameEdit, 0, 1, 1, 2);
    m_grid->addWidget(m_transitionWidget, 1, 0, 1, 3);
    m_grid->addWidget(m_lengthCaption, 2, 0);
    m_grid->addWidget(m_lengthEdit, 2, 1, 1, 2);
    // Under the length, where its text has the width of the fields.
    m_grid->addWidget(m_cropButton, 3, 1, 1, 2, Qt::AlignLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_grid);
    layout->addWidget(m_pages, 1);

    showFlags(editedLengthId, int(m_model->flags(editedLengthId)));
    m_cropButton->setDefaultAction(m_model->action(ScenePropertyModel::CropToContent));
    showTextBesideIcon(m_sceneEditor->commitAction());
    addAction(m_sceneEditor->commitAction(), false);
    addAction(m_sceneEditor->cancelAction(), false);
    PresetTemplates::AbstractEditor& preset = m_sceneEditor->elementEditor().getElementEditor();
    addAction(preset.resetAction(), true);
    addAction(preset.randomiseAction(), true);
    addAction(m_sceneEditor->rebuildProgressAction(), true);
    connectSignals();
    showValue(editedNameId, m_model->value(editedNameId));
    showValue(editedLengthId, m_model->value(editedLengthId));
    refreshPages();
}

SceneEditorPropertiesWidget::~SceneEditorPropertiesWidget() = default;

void SceneEditorPropertiesWidget::connectSignals()
{
    connect(m_sceneEditor, &SceneEditor::currentSceneChanged, this,
            &SceneEditorPropertiesWidget::refreshPages);
    if (const auto* state =
            m_engine.stateMachine().findChild<QAbstractState*>(QStringLiteral("EditScene"))) {
        connect(state, &QAbstractState::entered, this, &SceneEditorPropertiesWidget::refreshPages);
        connect(state, &QAbstractState::exited, this,
                [this] { m_pages->setCurrentWidget(m_emptyPage); });
    }
    connect(&m_sceneEditor->elementEditor(), &TimelineElEditor::selectionChanged, this,
            &SceneEditorPropertiesWidget::refreshSelection);
    connect(m_model, &AbstractPropertyModel::valueChanged, this,
            &SceneEditorPropertiesWidget::showValue);
    connect(m_model, &AbstractPropertyModel::flagsChanged, this,
            [this](int id, AbstractPropertyModel::Flags flags) { showFlags(id, int(flags)); });
    connect(m_nameEdit, &QLineEdit::editingFinished, this,
            [this] { m_model->setValue(editedNameId, m_nameEdit->text()); });
    connect(m_lengthEdit, &QLineEdit::editingFinished, this,
            &SceneEditorPropertiesWidget::commitLength);
}

void SceneEditorPropertiesWidget::refreshPages()
{
    const int type = m_sceneEditor->editedSceneType().value_or(0xFF);
    m_transitionWidget->setVisible(type == Scene::Static || type == Scene::Dynamic);
    m_presetEditor->setScenesAllowed(type == Scene::Timeline);
    m_presetEditor->setSpaceId(type == 0xFF ? -1 : m_sceneEditor->spaceId());
    if (type == Scene::Dynamic || type == Scene::Timeline)
        refreshSelection();
    else if (type == Scene::Static)
        m_pages->setCurrentWidget(m_emptyPage);
}

void SceneEditorPropertiesWidget::refreshSelection()
{
    const bool selected = !m_sceneEditor->elementEditor().selectedIds().empty();
    m_pages->setCurrentWidget(selected ? static_cast<QWidget*>(m_presetEditor) : m_emptyPage);
    m_presetEditor->setSceneRestriction(selectedRowsSpace(*m_sceneEditor));
}

void SceneEditorPropertiesWidget::showValue(int propertyId, const QVariant& value)
{
    if (propertyId == editedNameId) {
        PanelEditors::showName(m_nameEdit, value, m_model->flags(editedNameId));
    } else if (propertyId == editedLengthId) {
        const QSignalBlocker blocker(m_lengthEdit);
        const QVariant length = PanelEditors::durationValue(value);
        // No common length reads as none; a wrong type or a negative length leaves it empty.
        if (value.isNull())
            m_lengthEdit->setTime(0);
        else if (length.isNull() || length.value<std::chrono::milliseconds>().count() < 0)
            m_lengthEdit->clear();
        else
            m_lengthEdit->setTime(millisecs(length.value<std::chrono::milliseconds>().count()));
    }
}

void SceneEditorPropertiesWidget::showFlags(int propertyId, int flags)
{
    if (propertyId != editedLengthId)
        return;
    const AbstractPropertyModel::Flags lengthFlags(flags);
    m_lengthEdit->setEnabled(lengthFlags.testFlag(AbstractPropertyModel::Enabled));
    PanelEditors::followVisible(m_lengthCaption, m_lengthEdit, lengthFlags);
}

void SceneEditorPropertiesWidget::commitLength()
{
    const millisecs time = m_lengthEdit->time();
    if (time == NaturalTimeEditWidget::noTime ||
        !m_model->setValue(editedLengthId, QVariant::fromValue(std::chrono::milliseconds(time))))
        showValue(editedLengthId, m_model->value(editedLengthId));
}

void SceneEditorPropertiesWidget::retranslate()
{
    m_nameCaption->setText(tr("Name"));
    m_lengthCaption->setText(tr("Length"));
    // Once the transition row has its own caption too, "Name", "Fade" and "Length" line up: the
    // first captions of both grids take at least the width of "Length".
    QMetaObject::invokeMethod(
        this,
        [this] {
            std::vector<QGridLayout*> grids{
                m_grid, qobject_cast<QGridLayout*>(m_transitionWidget->layout())};
            equalizeLabelColumns(grids, m_lengthCaption->minimumSizeHint().width());
        },
        Qt::QueuedConnection);
}
