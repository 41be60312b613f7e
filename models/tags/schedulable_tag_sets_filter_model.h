// Keeps what a schedule event may activate: the tag sets whose changes the calendar may schedule
// (optionally also those that already have scheduled tags, and optionally without the kinds that
// have no default tag) and their tags, without a default tag that may not be scheduled.
#pragma once

#include "models/tags/tag_set_and_tag_mapper_interface.h"

#include <QSortFilterProxyModel>

class TagSet;

class SchedulableTagSetsFilterModel : public QSortFilterProxyModel,
                                      public TagSetAndTagMapperInterface
{
public:
    explicit SchedulableTagSetsFilterModel(QObject* parent = nullptr);

    // The source becomes the mapper too when it is one; otherwise the former mapper stays.
    void setSourceModel(QAbstractItemModel* source) override;
    // Also a set that the calendar may not edit but one of whose tags an event uses.
    void setIncludeImplicitlySchedulable(bool include);
    // Also the scheduled kinds (day and night, 24-hour rhythm, type of day, opening times,
    // season) when they have no default tag.
    void setIncludeWithoutDefaultTag(bool include);

    QModelIndex indexForTag(int tagId) const override;
    QModelIndex indexForTagSet(int tagSetId) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool acceptsTagSet(const TagSet& tagSet) const;

    bool m_includeImplicitlySchedulable = true;
    bool m_includeWithoutDefaultTag = true;
    const TagSetAndTagMapperInterface* m_sourceMapper = nullptr;
};
