#include "helpers/scene_tagging/scene_tagging_model.h"

#include "models/scene_filter_model.h"
#include "models/scene_model.h"
#include "models/space_child_sort_model.h"
#include "models/tags/tagging/display_data_cache.h"
#include "models/tags/tagging/tagging_proxy_model.h"

#include "zelkor_core/app/archive_object_model.h"

SceneTaggingModel::SceneTaggingModel(Tagging::DisplayDataCache* cache, SceneModel* sceneModel,
                                     QObject* parent)
    : QObject(parent), m_sceneModel(sceneModel), m_filter(new SceneFilterModel(this)),
      m_sorter(new SpaceChildSortModel(this)),
      m_proxy(new TaggingProxyModel(cache, SceneModel::ArrayIdRole, Qt::UserRole + 1, this)),
      m_cache(cache)
{
    m_filter->setShowOffScene(false);
    m_filter->setSourceModel(sceneModel);
    m_sorter->setPrimaryRole(SceneModel::SpaceOrderRole);
    m_sorter->setSecondaryRole(SceneModel::IsOffSceneRole);
    m_sorter->setTertiaryRole(SceneModel::UserNumberRole);
    m_sorter->setDynamicSortFilter(true);
    m_sorter->setSourceModel(m_filter);
    m_sorter->sort(0, Qt::AscendingOrder);
    m_proxy->setSourceModel(m_sorter);

    connect(cache, &Tagging::DisplayDataCache::hoveredTagChanged, this,
            &SceneTaggingModel::onHoveredTagChanged);
    connect(cache, &Tagging::DisplayDataCache::objectSelectionChanged, this,
            &SceneTaggingModel::onObjectSelectionChanged);
}

SceneTaggingModel::~SceneTaggingModel() = default;

void SceneTaggingModel::setSpace(Archive::ObjectId spaceId)
{
    if (spaceId == m_space)
        return;
    m_space = spaceId;
    m_filter->setSpaceFilter(spaceId == Archive::INVALID_OBJECT ? -1 : std::int32_t(spaceId));
    emit spaceChanged(spaceId);
}

QModelIndex SceneTaggingModel::indexForScene(Archive::ObjectId sceneId) const
{
    const QModelIndex source = ArchiveObjectModel::indexForObjectId(m_sceneModel, sceneId);
    return m_proxy->mapFromSource(m_sorter->mapFromSource(m_filter->mapFromSource(source)));
}

void SceneTaggingModel::onHoveredTagChanged()
{
    const int rows = m_proxy->rowCount();
    if (rows > 0)
        m_proxy->notifyDataChanged(m_proxy->index(0, 0), m_proxy->index(rows - 1, 0));
}

void SceneTaggingModel::onObjectSelectionChanged(Archive::ObjectId objectId)
{
    m_proxy->notifyDataChanged(indexForScene(objectId));
}
