#include "helpers/interactions/transforms/scene_equality_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "models/item_model_engine_services.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"

#include "model/integrations/scene_equality_transform_definition.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

SceneEqualityTransformWidget::SceneEqualityTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_scenes(new SceneFilterModel(this)),
      m_question(new QLabel), m_combo(new QComboBox)
{
    m_scenes->setSourceModel(engineSceneModel(engine));
    m_combo->setModel(m_scenes);
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (m_definition && row >= 0)
            m_definition->setScene(
                m_scenes->index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_question);
    layout->addWidget(m_combo);
    layout->addStretch(1);
    setFocusProxy(m_combo);
}

void SceneEqualityTransformWidget::retranslate()
{
    m_question->setText(tr("Which scene do you want to match?"));
}

void SceneEqualityTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition =
        std::dynamic_pointer_cast<SceneEqualityTransformDefinition>(editor.workingTransform());
    const IntegrationPropertyKey& source = editor.binding().source();
    const bool namesSpace = source.arrayId == 45;
    const QSignalBlocker blocker(m_combo);
    m_scenes->setSpaceFilter(namesSpace ? std::int32_t(source.objectId) : -1);
    const QModelIndex current =
        namesSpace && m_definition
            ? ArchiveObjectModel::indexForObjectId(m_scenes, m_definition->scene())
            : QModelIndex();
    m_combo->setCurrentIndex(current.isValid() ? current.row() : -1);
    m_combo->setEnabled(namesSpace);
}
