// The tree of tag sets and their tags with the playback engine's active tags laid over it:
// role 512 tells of a tag row whether its tag is active, so tag lists can show what plays. The
// engine owns exactly one; it attaches the source once, fills the active set at activation,
// replaces it with every active-tags event and clears it at deactivation.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QIdentityProxyModel>

namespace PlaybackAPI {
class ActiveTagsChangeEvent;
}

class TagSetSimulationProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    static constexpr int activeRole = 512;
    // The source's id of a row.
    static constexpr int idRole = 256;

    TagSetSimulationProxyModel();

    // Sets the source once; setSourceModel from outside is ignored.
    void attachSource(QAbstractItemModel* source);
    void setSourceModel(QAbstractItemModel* source) override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Replaces the active set and announces role 512 for the tags of every set.
    void onActiveTagsChanged(const PlaybackAPI::ActiveTagsChangeEvent& event);
    // Project activation: the playback engine's active tags, without an announcement.
    void loadActiveTags();
    // Project deactivation: no tag is active; the set keeps its size.
    void clearActiveTags();

    const bitvector& activeTags() const { return m_activeTags; }

private:
    bitvector m_activeTags;
};
