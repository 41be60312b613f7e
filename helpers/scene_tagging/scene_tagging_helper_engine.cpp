#include "helpers/scene_tagging/scene_tagging_helper_engine.h"

#include "helpers/scene_tagging/scene_tagging_model.h"

#include "models/item_model_engine_services.h"
#include "models/scene_model.h"
#include "models/tags/engine_tag_model.h"
#include "models/tags/tagging/display_data_cache.h"
#include "models/tags/tagging/tag_set_model.h"

#include "operations/scene_space_queries.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"

#include "archive/object_access.h"

namespace {

constexpr Archive::ArrayId taggedSceneArray = 48;
constexpr Archive::ArrayId contextSpaceArray = 45;
constexpr int noContext = -1;

} // namespace

SceneTaggingHelperEngine::SceneTaggingHelperEngine(int context, TovikAppEngine& engine)
    : m_cache(std::make_unique<Tagging::DisplayDataCache>(taggedSceneArray)),
      m_sceneModel(std::make_unique<SceneTaggingModel>(m_cache.get(), engineSceneModel(engine))),
      m_tagModel(std::make_unique<Tagging::TagSetModel>(m_cache.get(), engineTagModel(engine))),
      m_engine(engine)
{
    m_sceneModel->setSpace(initialSpace(context));
    if (SceneModel* scenes = engineSceneModel(engine))
        connect(scenes, &QAbstractItemModel::dataChanged, this,
                &SceneTaggingHelperEngine::onSceneDataChanged);
}

SceneTaggingHelperEngine::~SceneTaggingHelperEngine()
{
    m_tagModel.reset();
    m_sceneModel.reset();
    m_cache.reset();
}

TovikSelectionManager* SceneTaggingHelperEngine::selectionManager() const
{
    return engineSelectionManager(m_engine);
}

std::uint32_t SceneTaggingHelperEngine::initialSpace(int context) const
{
    const TovikSelectionManager* selection = selectionManager();
    if (!selection)
        return Archive::INVALID_OBJECT;
    const bitvector& scenes = selection->selection(taggedSceneArray);
    const bool scenesSelected = scenes.any();
    if ((context == int(taggedSceneArray) || context == noContext) && scenesSelected) {
        const PendaxOperations::CommonSpace common = PendaxOperations::commonSpaceOfScenes(scenes);
        return common.state == 2 ? common.spaceId : Archive::INVALID_OBJECT;
    }
    if (context == int(contextSpaceArray) || (context == noContext && !scenesSelected)) {
        const bitvector& spaces = selection->selection(contextSpaceArray);
        if (spaces.count() == 1)
            return Archive::ObjectId(spaces.find_first());
    }
    return Archive::INVALID_OBJECT;
}

bool SceneTaggingHelperEngine::hasScenes() const
{
    const SceneModel* scenes = engineSceneModel(m_engine);
    if (!scenes)
        return false;
    for (int row = 0; row < scenes->rowCount(); ++row)
        if (!scenes->index(row, 0).data(SceneModel::IsOffSceneRole).toBool())
            return true;
    return false;
}

bool SceneTaggingHelperEngine::hasTags() const
{
    return !m_tagModel->isEmpty();
}

bool SceneTaggingHelperEngine::isValid() const
{
    return hasTags() && hasScenes();
}

void SceneTaggingHelperEngine::onSceneDataChanged(const QModelIndex& topLeft,
                                                  const QModelIndex& bottomRight)
{
    bitvector scenes(Archive::arrayIdLimit(taggedSceneArray));
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index =
            row == topLeft.row() ? topLeft : topLeft.sibling(row, topLeft.column());
        bool ok = false;
        const uint id = index.data(Qt::UserRole + 1).toUInt(&ok);
        if (ok)
            Zelkor::setBit(scenes, id, false);
    }
    m_cache->updateObjects(scenes);
}
