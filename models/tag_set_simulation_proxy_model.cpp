#include "models/tag_set_simulation_proxy_model.h"

#include "components/lx_engine/playback/active_tags_change_event.h"
#include "components/lx_engine/playback/playback_api.h"

TagSetSimulationProxyModel::TagSetSimulationProxyModel() : QIdentityProxyModel(nullptr) {}

void TagSetSimulationProxyModel::attachSource(QAbstractItemModel* source)
{
    QIdentityProxyModel::setSourceModel(source);
}

void TagSetSimulationProxyModel::setSourceModel(QAbstractItemModel*) {}

QVariant TagSetSimulationProxyModel::data(const QModelIndex& index, int role) const
{
    if (role != activeRole)
        return QIdentityProxyModel::data(index, role);
    // Tag sets are the top-level rows; only their children are tags.
    if (!index.isValid() || !index.parent().isValid())
        return false;
    bool ok = false;
    const uint id = QIdentityProxyModel::data(index, idRole).toUInt(&ok);
    return ok && id < m_activeTags.size() && m_activeTags.test(id);
}

void TagSetSimulationProxyModel::onActiveTagsChanged(
    const PlaybackAPI::ActiveTagsChangeEvent& event)
{
    m_activeTags = event.active;
    // Announced even when the set did not change: a tag may have been activated again.
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex set = index(row, 0);
        const int tags = rowCount(set);
        if (tags > 0)
            emit dataChanged(index(0, 0, set), index(tags - 1, 0, set), {activeRole});
    }
}

void TagSetSimulationProxyModel::loadActiveTags()
{
    m_activeTags = PlaybackAPI::getActiveTags();
}

void TagSetSimulationProxyModel::clearActiveTags()
{
    m_activeTags.reset();
}
