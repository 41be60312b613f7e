// How a widget that holds only the outermost model of a chain over the tag model finds the row
// of a tag or a tag set by id: the tag model answers from its rows, and every tag proxy asks its
// source and maps the answer.
#pragma once

#include <QAbstractProxyModel>
#include <QModelIndex>

class TagSetAndTagMapperInterface
{
public:
    virtual ~TagSetAndTagMapperInterface() = default;

    // The row of the tag; invalid when it has none.
    virtual QModelIndex indexForTag(int tagId) const = 0;
    // The row of the tag set; invalid when it has none.
    virtual QModelIndex indexForTagSet(int tagSetId) const = 0;
};

// A proxy's answer: the source mapper's index mapped through the proxy; invalid without a
// mapper. A tag under a set that the proxy hides is not mapped at all: mapping it would leave
// the proxy a mapping of the hidden set's children that stays empty once the set is shown.
inline QModelIndex mapTagIndex(const QAbstractProxyModel& proxy,
                               const TagSetAndTagMapperInterface* sourceMapper, bool tagSet, int id)
{
    if (!sourceMapper)
        return QModelIndex();
    const QModelIndex source =
        tagSet ? sourceMapper->indexForTagSet(id) : sourceMapper->indexForTag(id);
    if (source.parent().isValid() && !proxy.mapFromSource(source.parent()).isValid())
        return QModelIndex();
    return proxy.mapFromSource(source);
}
