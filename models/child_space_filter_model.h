// A space and every space nested inside it, in the spaces' display order (order key, then user
// number), over a space list. Parent -1 shows nothing. Pickers of the touch pages offer the
// spaces below a chosen one through it.
#pragma once

#include <QSortFilterProxyModel>

#include <cstdint>

class SpaceChildSortModel;

class ChildSpaceFilterModel : public QSortFilterProxyModel
{
public:
    explicit ChildSpaceFilterModel(QAbstractItemModel* source, QObject* parent = nullptr);

    std::int32_t parentSpace() const { return m_parentSpace; }
    // Re-filters only when the id differs from the current one.
    void setParentSpace(std::int32_t spaceId);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    SpaceChildSortModel* m_sorted = nullptr;
    std::int32_t m_parentSpace = -1;
};
