#include "models/tags/tagging/tag_set_model.h"

#include "models/tags/enabled_tag_set_filter_model.h"
#include "models/tags/hidden_default_tag_filter_model.h"
#include "models/tags/tag_model.h"
#include "models/tags/tag_sort_filter_model.h"
#include "models/tags/tagging/display_data_cache.h"
#include "models/tags/tagging/tagging_proxy_model.h"

#include "appengine/usage_tracker.h"

#include "model/tag.h"

#include "archive/object_access.h"

namespace Tagging {

TagSetModel::TagSetModel(DisplayDataCache* cache, TagModel* tagModel, QObject* parent)
    : QObject(parent), m_cache(cache)
{
    auto* sorted = new TagSortFilterModel(this);
    sorted->setTagModel(tagModel);
    auto* hiddenDefaults = new HiddenDefaultTagFilterModel(this);
    hiddenDefaults->setSourceModel(sorted);
    m_mapper = new EnabledTagSetFilterModel(this);
    m_mapper->setSourceModel(hiddenDefaults);
    m_proxy = new TaggingProxyModel(cache, TagModel::ArrayIdRole, TagModel::ObjectIdRole, this);
    m_proxy->setSourceModel(m_mapper);

    connect(cache, &DisplayDataCache::hoveredTagChanged, this, &TagSetModel::onHoveredTagChanged);
    // A selection change can move the state of any tag, also of those the object lacks.
    connect(cache, &DisplayDataCache::objectSelectionChanged, this, &TagSetModel::notifyAllRows);
    connect(cache, &DisplayDataCache::tagsChanged, this, &TagSetModel::onTagsChanged);
}

TagSetModel::~TagSetModel() = default;

bool TagSetModel::isEmpty() const
{
    return m_proxy->rowCount() == 0;
}

void TagSetModel::notifyTag(std::uint32_t tagId)
{
    m_proxy->notifyDataChanged(m_proxy->mapFromSource(m_mapper->indexForTag(int(tagId))));
}

void TagSetModel::onHoveredTagChanged(std::uint32_t oldTag, std::uint32_t newTag)
{
    for (const std::uint32_t tag : {oldTag, newTag})
        if (tag != Archive::INVALID_OBJECT)
            notifyTag(tag);
}

void TagSetModel::notifyAllRows()
{
    const int sets = m_proxy->rowCount();
    for (int row = 0; row < sets; ++row) {
        const QModelIndex set = m_proxy->index(row, 0);
        const int tags = m_proxy->rowCount(set);
        if (tags > 0)
            m_proxy->notifyDataChanged(m_proxy->index(0, 0, set), m_proxy->index(tags - 1, 0, set));
    }
    if (sets > 0)
        m_proxy->notifyDataChanged(m_proxy->index(0, 0), m_proxy->index(sets - 1, 0));
}

void TagSetModel::onTagsChanged(const TagInstance& instance)
{
    if (!Archive::findObject(47, instance.tagId))
        return;
    notifyTag(instance.tagId);
    const std::uint32_t tagSetId = UsageTracker::getTagSetForTag(instance.tagId);
    if (tagSetId != Archive::INVALID_OBJECT)
        m_proxy->notifyDataChanged(m_proxy->mapFromSource(m_mapper->indexForTagSet(int(tagSetId))));
}

} // namespace Tagging
