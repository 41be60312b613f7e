#include "models/scene_filter_model.h"

#include "appengine/usage_tracker.h"

#include "model/programming/scene.h"

#include "zelkor_core/app/archive_object_model.h"

#include "archive/const_object_ptr.h"

namespace {

constexpr std::size_t filterSpaceBits = 30;

} // namespace

SceneFilterModel::SceneFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void SceneFilterModel::setSpaceFilter(std::int32_t spaceId)
{
    if (spaceId == -1) {
        if (!m_filtering)
            return;
        m_filtering = false;
        m_acceptedScenes.reset();
        invalidateFilter();
        return;
    }
    if (spaceId < 0 || std::size_t(spaceId) >= filterSpaceBits) {
        // No space holds scenes under such an id.
        m_filtering = true;
        m_acceptedScenes.reset();
        invalidateFilter();
        return;
    }
    setSpaces(Zelkor::makeBitvector(filterSpaceBits, std::uint32_t(spaceId)));
}

void SceneFilterModel::setSpaces(const bitvector& spaceIds)
{
    m_acceptedScenes.reset();
    // An empty set of spaces filters nothing; a set of spaces without scenes shows none.
    m_filtering = spaceIds.any();
    for (std::size_t spaceId : Zelkor::setBitIds(spaceIds)) {
        bitvector scenes = UsageTracker::getScenesInSpace(std::uint32_t(spaceId));
        scenes.resize(sceneBits);
        m_acceptedScenes |= scenes;
    }
    invalidateFilter();
}

void SceneFilterModel::setShowOffScene(bool show)
{
    if (show == m_showOffScene)
        return;
    m_showOffScene = show;
    invalidateFilter();
}

bool SceneFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    bool ok = false;
    const qint64 id = source->index(sourceRow, 0, sourceParent)
                          .data(ArchiveObjectModel::ObjectIdRole)
                          .toLongLong(&ok);
    if (!ok || id < 0)
        return false;
    if (m_filtering && !Zelkor::testBit(m_acceptedScenes, std::size_t(id)))
        return false;
    if (m_showOffScene)
        return true;
    const auto scene = Archive::ConstObjectPtr<Scene>::find(Archive::ObjectId(id));
    return scene && scene->type() != Scene::Off;
}
