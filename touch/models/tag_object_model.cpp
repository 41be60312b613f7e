#include "touch/models/tag_object_model.h"

#include "touch/base/active_tag_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
#include "touch/base/project_data.h"
#include "touch/models/tag.h"
#include "touch/models/tag_set.h"

#include "zelkor_core/assertions.h"

namespace Touch {

TagObjectModel::TagObjectModel(std::shared_ptr<ParentTagSetLookup> tagSetLookup,
                               std::shared_ptr<ActiveTagLookup> activeTagLookup, QObject* parent)
    : QAbstractListModel(parent)
{
    ZELKOR_ASSERT(activeTagLookup);
    ZELKOR_ASSERT(tagSetLookup);
    m_activeTagLookup = std::move(activeTagLookup);
    m_tagSetLookup = std::move(tagSetLookup);
    registerTagMetaTypes();
    connect(m_activeTagLookup.get(), &ActiveTagLookup::deactivatingTagForTagSet, this,
            &TagObjectModel::onDeactivating);
    connect(m_activeTagLookup.get(), &ActiveTagLookup::activeTagForTagSetChanged, this,
            &TagObjectModel::onActivated);
}

TagObjectModel::~TagObjectModel() = default;

void TagObjectModel::appendTag(const TagEntry& entry)
{
    auto tag = std::make_unique<Tag>(entry);
    tag->setModel(this);
    m_rows.emplace(entry.id, int(m_tags.size()));
    m_tags.push_back(std::move(tag));
}

void TagObjectModel::addTag(const TagEntry& entry)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    appendTag(entry);
    endInsertRows();
}

void TagObjectModel::addTags(const std::vector<TagSetEntry>& tagSets)
{
    std::size_t count = 0;
    for (const TagSetEntry& tagSet : tagSets)
        count += tagSet.tags.size();
    if (count == 0)
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(count) - 1);
    m_tags.reserve(m_tags.size() + count);
    for (const TagSetEntry& tagSet : tagSets)
        for (const TagEntry& tag : tagSet.tags)
            appendTag(tag);
    endInsertRows();
}

void TagObjectModel::clear()
{
    beginResetModel();
    m_tags.clear();
    m_rows.clear();
    endResetModel();
}

int TagObjectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tags.size());
}

QVariant TagObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    Tag* tag = m_tags[std::size_t(index.row())].get();
    switch (role) {
    case Qt::DisplayRole:
        return tag->name();
    case TagIdRole:
        return unsigned(tag->tagId());
    case TagRole:
        return QVariant::fromValue(tag);
    case TagSetRole:
        return unsigned(tagSetId(tag->tagId()));
    case SortNumberRole:
        return unsigned(tag->sortNumber());
    default:
        return {};
    }
}

Tag* TagObjectModel::find(TagId tag) const
{
    const auto found = m_rows.find(tag);
    return found == m_rows.end() ? nullptr : m_tags[std::size_t(found->second)].get();
}

TagSetId TagObjectModel::tagSetId(TagId tag) const
{
    return m_tagSetLookup->parentOf(tag);
}

QString TagObjectModel::tagName(TagId tag) const
{
    const Tag* found = find(tag);
    return found ? found->name() : QString();
}

bool TagObjectModel::isTagActive(TagId tag) const
{
    const Tag* found = find(tag);
    return found && found->isActive();
}

void TagObjectModel::activateTag(TagId tag)
{
    if (find(tag))
        m_activeTagLookup->activateTag(tag);
}

void TagObjectModel::onDeactivating(TagId tag)
{
    if (Tag* found = find(tag))
        found->setActive(false);
}

void TagObjectModel::onActivated(TagId tag)
{
    if (Tag* found = find(tag))
        found->setActive(true);
}

} // namespace Touch
