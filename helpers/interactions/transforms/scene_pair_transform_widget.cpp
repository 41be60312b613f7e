#include "helpers/interactions/transforms/scene_pair_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "models/item_model_engine_services.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"

#include "model/integrations/scene_pair_transform_definition.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QComboBox>

ScenePairTransformWidget::ScenePairTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : ObjectPairTransformWidget(parent), m_scenes(new SceneFilterModel(this))
{
    m_scenes->setSourceModel(engineSceneModel(engine));
    setUp(m_scenes, ArchiveObjectModel::ObjectIdRole);
}

void ScenePairTransformWidget::retranslate()
{
    setTexts(tr("When the input is off, which scene should be activated?"),
             tr("When the input is on, which scene should be activated?"), tr("No change"),
             tr("Activate scene"));
}

void ScenePairTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition =
        std::dynamic_pointer_cast<ScenePairTransformDefinition>(editor.workingTransform());
    const IntegrationPropertyKey& sink = editor.binding().sink();
    const bool namesSpace = sink.arrayId == 45;
    m_scenes->setSpaceFilter(namesSpace ? std::int32_t(sink.objectId) : -1);
    if (namesSpace) {
        // The first scene of the space's list, -1 when it has none.
        m_defaultId =
            m_scenes->rowCount() > 0
                ? int(m_scenes->index(0, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt())
                : -1;
        showScene(0);
        showScene(1);
    } else {
        showNoEndpoint();
    }
    setSegmentsEnabled(namesSpace);
}

std::uint32_t ScenePairTransformWidget::value(int state) const
{
    if (!m_definition)
        return noChange;
    return state == 0 ? m_definition->offScene() : m_definition->onScene();
}

void ScenePairTransformWidget::setValue(int state, std::uint32_t id)
{
    if (!m_definition)
        return;
    if (state == 0)
        m_definition->setOffScene(id);
    else
        m_definition->setOnScene(id);
}

int ScenePairTransformWidget::rowOf(int state, std::uint32_t id) const
{
    return combo(state)->findData(id, ArchiveObjectModel::ObjectIdRole, Qt::MatchExactly);
}
