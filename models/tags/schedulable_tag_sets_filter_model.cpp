#include "models/tags/schedulable_tag_sets_filter_model.h"

#include "models/tags/tag_model.h"

#include "appengine/usage_tracker.h"

#include "model/tag_set.h"

#include <algorithm>

namespace {

// Whether a schedule event uses one of the set's tags; tags the usage records do not give to
// the set are not asked about.
bool hasScheduledTag(const TagSet& tagSet)
{
    const auto& ids = tagSet.tagIds();
    return std::any_of(ids.begin(), ids.end(), [&](std::uint32_t tagId) {
        return UsageTracker::getTagSetForTag(tagId) == tagSet.id &&
               UsageTracker::getEventsForTag(tagId).any();
    });
}

bool isScheduledKind(TagSet::Type type)
{
    switch (type) {
    case TagSet::Type::DayNight:
    case TagSet::Type::TwentyFourHourRhythm:
    case TagSet::Type::TypeOfDay:
    case TagSet::Type::OpeningTimes:
    case TagSet::Type::Season:
        return true;
    default:
        return false;
    }
}

} // namespace

SchedulableTagSetsFilterModel::SchedulableTagSetsFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setRecursiveFilteringEnabled(false);
}

void SchedulableTagSetsFilterModel::setSourceModel(QAbstractItemModel* source)
{
    QSortFilterProxyModel::setSourceModel(source);
    if (const auto* mapper = dynamic_cast<const TagSetAndTagMapperInterface*>(source))
        m_sourceMapper = mapper;
}

void SchedulableTagSetsFilterModel::setIncludeImplicitlySchedulable(bool include)
{
    m_includeImplicitlySchedulable = include;
    invalidateFilter();
}

void SchedulableTagSetsFilterModel::setIncludeWithoutDefaultTag(bool include)
{
    m_includeWithoutDefaultTag = include;
    invalidateFilter();
}

QModelIndex SchedulableTagSetsFilterModel::indexForTag(int tagId) const
{
    return mapTagIndex(*this, m_sourceMapper, false, tagId);
}

QModelIndex SchedulableTagSetsFilterModel::indexForTagSet(int tagSetId) const
{
    return mapTagIndex(*this, m_sourceMapper, true, tagSetId);
}

bool SchedulableTagSetsFilterModel::filterAcceptsRow(int sourceRow,
                                                     const QModelIndex& sourceParent) const
{
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!source.isValid() || !source.model())
        return false;
    const int kind = TagModel::rowKind(source);
    if (kind == 47) {
        const auto tagSet =
            Archive::ConstObjectPtr<TagSet>::find(TagModel::rowObjectId(sourceParent));
        if (!tagSet)
            return false;
        if (!tagSet->isDefaultTagVisibleOnSchedule() &&
            TagModel::rowObjectId(source) == tagSet->defaultTag())
            return false;
        return filterAcceptsRow(sourceParent.row(), QModelIndex());
    }
    if (kind != 46)
        return false;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(TagModel::rowObjectId(source));
    return tagSet && acceptsTagSet(*tagSet);
}

bool SchedulableTagSetsFilterModel::acceptsTagSet(const TagSet& tagSet) const
{
    if (!m_includeWithoutDefaultTag && isScheduledKind(tagSet.type()) && !tagSet.hasDefaultTag())
        return false;
    if (m_includeImplicitlySchedulable && (tagSet.allowsScheduleEdits() || hasScheduledTag(tagSet)))
        return true;
    return tagSet.canCalendarEdit();
}
