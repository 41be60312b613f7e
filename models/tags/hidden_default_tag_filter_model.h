// Keeps every tag set and every tag except the default tag of the sets that do not show it
// (emergency and rotary-dial sets), for the scene tagging lists.
#pragma once

#include "models/tags/tag_set_and_tag_mapper_interface.h"

#include <QSortFilterProxyModel>

class HiddenDefaultTagFilterModel : public QSortFilterProxyModel, public TagSetAndTagMapperInterface
{
public:
    explicit HiddenDefaultTagFilterModel(QObject* parent = nullptr);

    // The source becomes the mapper too when it is one; otherwise the former mapper stays.
    void setSourceModel(QAbstractItemModel* source) override;

    QModelIndex indexForTag(int tagId) const override;
    QModelIndex indexForTagSet(int tagSetId) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const TagSetAndTagMapperInterface* m_sourceMapper = nullptr;
};
