// A filter over a chain of tag proxies that keeps the tag sets its subclass accepts, each with
// all its tags, and drops the others together with their tags.
#pragma once

#include "models/tags/tag_set_and_tag_mapper_interface.h"

#include <QSortFilterProxyModel>

class TagSet;

class TagSetFilterModel : public QSortFilterProxyModel, public TagSetAndTagMapperInterface
{
public:
    explicit TagSetFilterModel(QObject* parent = nullptr);

    QModelIndex indexForTag(int tagId) const override;
    QModelIndex indexForTagSet(int tagSetId) const override;

    virtual bool acceptsTagSet(const TagSet* tagSet) const = 0;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const TagSetAndTagMapperInterface* m_sourceMapper = nullptr;
};
