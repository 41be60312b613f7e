// A filter proxy over a scene list that keeps the scenes placed in chosen spaces and can hide
// the off scene. Without a space filter every scene passes; a filter of spaces that hold no
// scenes shows none, so a picker never offers scenes of other spaces.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QSortFilterProxyModel>

#include <cstdint>

class SceneFilterModel : public QSortFilterProxyModel
{
public:
    static constexpr std::size_t sceneBits = 500;

    explicit SceneFilterModel(QObject* parent = nullptr);

    // -1 removes the filter (re-filtering only when one was set); another id shows that space's
    // scenes.
    void setSpaceFilter(std::int32_t spaceId);
    // The scenes of all the spaces of the set.
    void setSpaces(const bitvector& spaceIds);
    // Re-filters only when the value differs.
    void setShowOffScene(bool show);

    bool showOffScene() const { return m_showOffScene; }
    bool isFiltering() const { return m_filtering; }
    const bitvector& acceptedScenes() const { return m_acceptedScenes; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bitvector m_acceptedScenes{sceneBits};
    bool m_filtering = false;
    bool m_showOffScene = true;
};
