// The tag model sorted: tag sets in natural order of their names (or by number) and the tags of
// each set by number (or in natural order of their names). The first link of every chain of tag
// proxies; subclasses add a rule for tag sets, which then also hides those sets' tags.
#pragma once

#include "models/tags/tag_set_and_tag_mapper_interface.h"

#include <QSortFilterProxyModel>

class TagModel;

class TagSortFilterModel : public QSortFilterProxyModel, public TagSetAndTagMapperInterface
{
public:
    enum SortMode { ByName = 0, ByNumber = 1 };

    explicit TagSortFilterModel(QObject* parent = nullptr);

    // Shows the model, asks it for rows by id and sorts.
    void setTagModel(TagModel* model);
    void setTagSetSortMode(SortMode mode);
    void setTagSortMode(SortMode mode);
    SortMode tagSetSortMode() const { return static_cast<SortMode>(m_tagSetSortMode); }
    SortMode tagSortMode() const { return static_cast<SortMode>(m_tagSortMode); }

    QModelIndex indexForTag(int tagId) const override;
    QModelIndex indexForTagSet(int tagSetId) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_tagSetSortMode = ByName;
    int m_tagSortMode = ByNumber;
    const TagSetAndTagMapperInterface* m_sourceMapper = nullptr;
};
