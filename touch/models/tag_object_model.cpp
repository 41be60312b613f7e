#include "touch/models/tag_object_model.h"

#include "touch/base/active_tag_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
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

void TagObjectModel::addTag(const TagEntry& entry)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_tags.push_back({entry, false, nullptr});
    m_index.insert(entry.id, row);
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
        for (const TagEntry& tag : tagSet.tags) {
            m_index.insert(tag.id, int(m_tags.size()));
            m_tags.push_back({tag, false, nullptr});
        }
    endInsertRows();
}

void TagObjectModel::clear()
{
    beginResetModel();
    m_tags.clear();
    m_index.clear();
    endResetModel();
}

int TagObjectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tags.size());
}

Tag* TagObjectModel::tagAt(int row) const
{
    const Row& found = m_tags[std::size_t(row)];
    if (!found.tag) {
        found.tag = std::make_unique<Tag>(found.entry);
        // Fresh: nothing listens yet, so the row's state is set quietly.
        found.tag->setActive(found.active);
        found.tag->setModel(const_cast<TagObjectModel*>(this));
    }
    return found.tag.get();
}

QVariant TagObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const TagEntry& entry = m_tags[std::size_t(index.row())].entry;
    switch (role) {
    case Qt::DisplayRole:
        return entry.name;
    case TagIdRole:
        return unsigned(entry.id);
    case TagRole:
        return QVariant::fromValue(tagAt(index.row()));
    case TagSetRole:
        return unsigned(tagSetId(entry.id));
    case SortNumberRole:
        return unsigned(entry.userNumber);
    default:
        return {};
    }
}

const TagObjectModel::Row* TagObjectModel::find(TagId tag) const
{
    const int* row = m_index.find(tag);
    return row ? &m_tags[std::size_t(*row)] : nullptr;
}

TagObjectModel::Row* TagObjectModel::find(TagId tag)
{
    return const_cast<Row*>(static_cast<const TagObjectModel*>(this)->find(tag));
}

TagSetId TagObjectModel::tagSetId(TagId tag) const
{
    return m_tagSetLookup->parentOf(tag);
}

QString TagObjectModel::tagName(TagId tag) const
{
    const Row* found = find(tag);
    return found ? found->entry.name : QString();
}

bool TagObjectModel::isTagActive(TagId tag) const
{
    const Row* found = find(tag);
    return found && found->active;
}

void TagObjectModel::activateTag(TagId tag)
{
    if (find(tag))
        m_activeTagLookup->activateTag(tag);
}

void TagObjectModel::setActive(TagId tag, bool active)
{
    Row* found = find(tag);
    if (!found)
        return;
    found->active = active;
    if (found->tag)
        found->tag->setActive(active);
}

void TagObjectModel::onDeactivating(TagId tag)
{
    setActive(tag, false);
}

void TagObjectModel::onActivated(TagId tag)
{
    setActive(tag, true);
}

} // namespace Touch
