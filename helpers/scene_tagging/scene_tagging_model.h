// The scene list of the scene tagging helper: the application's scenes without Off scenes,
// optionally narrowed to one space, ordered by space, kind and number, with the tagging display
// state on top. Re-reads scene cards when the hovered tag or a scene's selection changes.
#pragma once

#include "archive/object_base.h"

#include <QModelIndex>
#include <QObject>

class SceneFilterModel;
class SceneModel;
class SpaceChildSortModel;
class TaggingProxyModel;

namespace Tagging {
class DisplayDataCache;
}

class SceneTaggingModel : public QObject
{
    Q_OBJECT
public:
    SceneTaggingModel(Tagging::DisplayDataCache* cache, SceneModel* sceneModel,
                      QObject* parent = nullptr);
    ~SceneTaggingModel() override;

    Archive::ObjectId space() const { return m_space; }
    // INVALID_OBJECT shows the scenes of every space.
    void setSpace(Archive::ObjectId spaceId);
    // Invalid when the scene is not shown.
    QModelIndex indexForScene(Archive::ObjectId sceneId) const;
    TaggingProxyModel* proxyModel() const { return m_proxy; }

signals:
    void spaceChanged(Archive::ObjectId spaceId);

private:
    void onHoveredTagChanged();
    void onObjectSelectionChanged(Archive::ObjectId objectId);

    Archive::ObjectId m_space = Archive::INVALID_OBJECT;
    SceneModel* m_sceneModel;
    SceneFilterModel* m_filter;
    SpaceChildSortModel* m_sorter;
    TaggingProxyModel* m_proxy;
    Tagging::DisplayDataCache* m_cache;
};
