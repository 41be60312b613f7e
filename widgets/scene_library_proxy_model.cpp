#include "widgets/scene_library_proxy_model.h"

SceneLibraryProxyModel::SceneLibraryProxyModel(GuiFeaturesManager& features, QObject* parent)
    : QSortFilterProxyModel(parent), GuiFeatureListener(features)
{
    setDynamicSortFilter(true);
    setFeatureWatched(dynamicSceneFeature, true);
    setFeatureWatched(timelineSceneFeature, true);
}

SceneLibraryProxyModel::~SceneLibraryProxyModel() = default;

bool SceneLibraryProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    switch (index.data(sceneTypeRole).toInt()) {
    case 1:
        return !isFeatureDisabled(dynamicSceneFeature);
    case 2:
        return !isFeatureDisabled(timelineSceneFeature);
    default:
        return true;
    }
}

void SceneLibraryProxyModel::featuresChanged()
{
    invalidateFilter();
}
