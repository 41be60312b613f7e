#include "models/tags/tag_model.h"

#include "appengine/usage_tracker.h"

#include "model/object_display_names.h"

#include "archive/object_iterator.h"

#include <QSignalBlocker>

#include <algorithm>
#include <memory>

namespace {

constexpr unsigned tagSetArray = 46;
constexpr unsigned tagArray = 47;

// Blocks the object's signals for a scope and restores the former state, also on an exception.
class ScopedSignalBlock
{
public:
    explicit ScopedSignalBlock(QObject& object)
        : m_object(object), m_wasBlocked(object.blockSignals(true))
    {
    }
    ~ScopedSignalBlock() { m_object.blockSignals(m_wasBlocked); }
    ScopedSignalBlock(const ScopedSignalBlock&) = delete;
    ScopedSignalBlock& operator=(const ScopedSignalBlock&) = delete;

private:
    QObject& m_object;
    bool m_wasBlocked;
};

int positionIn(const std::vector<int>& list, int id)
{
    const auto found = std::find(list.begin(), list.end(), id);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

QString tagSetName(unsigned id)
{
    return tagSetDisplayName(id).text;
}

QString tagName(unsigned id)
{
    return tagDisplayName(id);
}

} // namespace

int TagModel::rowKind(const QModelIndex& index)
{
    bool ok = false;
    const int kind = index.data(ArrayIdRole).toInt(&ok);
    return ok && (kind == static_cast<int>(tagSetArray) || kind == static_cast<int>(tagArray))
               ? kind
               : -1;
}

std::uint32_t TagModel::rowObjectId(const QModelIndex& index)
{
    bool ok = false;
    const unsigned id = index.data(ObjectIdRole).toUInt(&ok);
    return ok ? id : Archive::INVALID_OBJECT;
}

TagModel::TagModel(QObject* parent) : QAbstractItemModel(parent)
{
    wireTagSetCache();
    wireTagCache();
}

TagModel::~TagModel() = default;

void TagModel::wireTagSetCache()
{
    Archive::ObjectCacheSignals* sets = &m_tagSets.notifier();
    using S = Archive::ObjectCacheSignals;
    connect(sets, &S::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(sets, &S::rowsInserted, this, [this] { endInsertRows(); });
    connect(sets, &S::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(sets, &S::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(sets, &S::cacheAboutToBeReset, this, [this] { beginResetModel(); });
    connect(sets, &S::cacheReset, this, [this] { endResetModel(); });
    connect(sets, &S::dataChanged, this, [this](int first, int last) {
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    });
}

void TagModel::wireTagCache()
{
    Archive::ObjectCacheSignals* tags = &m_tags.notifier();
    using S = Archive::ObjectCacheSignals;
    connect(tags, &S::rowsAboutToBeRemoved, this, [this](int firstRow, int lastRow) {
        QModelIndex parent;
        int first = -1;
        int last = -1;
        m_tagRemovalAnnounced = tagRows(firstRow, lastRow, parent, first, last);
        if (!m_tagRemovalAnnounced)
            return;
        beginRemoveRows(parent, first, last);
        const int setId = parent.data(ObjectIdRole).toInt();
        std::vector<int>& list = m_tagLists[setId];
        noteUnlisted(list[static_cast<std::size_t>(first)], setId);
        list.erase(list.begin() + first);
    });
    connect(tags, &S::rowsRemoved, this, [this] {
        if (m_tagRemovalAnnounced)
            endRemoveRows();
        m_tagRemovalAnnounced = false;
    });
    connect(tags, &S::cacheAboutToBeReset, this, [this] { beginResetModel(); });
    connect(tags, &S::cacheReset, this, [this] { endResetModel(); });
    connect(tags, &S::dataChanged, this, [this](int firstRow, int lastRow) {
        QModelIndex parent;
        int first = -1;
        int last = -1;
        if (tagRows(firstRow, lastRow, parent, first, last))
            emit dataChanged(index(first, 0, parent), index(last, columnCount() - 1, parent));
    });
}

bool TagModel::tagRows(int firstCacheRow, int lastCacheRow, QModelIndex& parent, int& first,
                       int& last) const
{
    const TagEntry* firstEntry = m_tags.at(firstCacheRow);
    const TagEntry* lastEntry = m_tags.at(lastCacheRow);
    if (!firstEntry || !lastEntry)
        return false;
    const int owner = ownerTagSet(static_cast<int>(firstEntry->id()));
    parent = tagSetIndex(owner);
    const std::vector<int>* list = tagIdsOfSet(owner);
    if (!parent.isValid() || !list)
        return false;
    first = positionIn(*list, static_cast<int>(firstEntry->id()));
    last = positionIn(*list, static_cast<int>(lastEntry->id()));
    return first >= 0 && last >= first;
}

void TagModel::reload()
{
    beginResetModel();
    {
        const ScopedSignalBlock blockSets(m_tagSets.notifier());
        const ScopedSignalBlock blockTags(m_tags.notifier());
        m_tagSets.clear();
        m_tags.clear();
        clearLists();
        Archive::ObjectIterator<TagSet> sets;
        while (sets.next()) {
            const Archive::ConstObjectPtr<TagSet>& set = sets.get();
            TagSetCache::Entries entries;
            entries.push_back(std::make_unique<TagSetEntry>(
                tagSetName(static_cast<unsigned>(set.id())), set, tagSetKind));
            m_tagSets.append(std::move(entries));
            const int setId = static_cast<int>(set.id());
            m_tagLists[setId];
            const QModelIndex setIndex = tagSetIndex(setId);
            for (const std::uint32_t tagId : set->tagIds())
                insertTagRow(rowCount(setIndex), Archive::ConstObjectPtr<Tag>::find(tagId),
                             setIndex);
        }
    }
    endResetModel();
}

void TagModel::clear()
{
    beginResetModel();
    {
        const ScopedSignalBlock blockSets(m_tagSets.notifier());
        const ScopedSignalBlock blockTags(m_tags.notifier());
        m_tagSets.clear();
        m_tags.clear();
        clearLists();
    }
    endResetModel();
}

bool TagModel::insertTagRow(int row, const Archive::ConstObjectPtr<Tag>& tag,
                            const QModelIndex& setIndex)
{
    if (!tag || m_tags.find(tag.id()) || !tagSetEntry(setIndex))
        return false;
    const int setId = setIndex.data(ObjectIdRole).toInt();
    std::vector<int>& list = m_tagLists[setId];
    TagCache::Entries entries;
    entries.push_back(
        std::make_unique<TagEntry>(tagName(static_cast<unsigned>(tag.id())), tag, tagKind));
    m_tags.append(std::move(entries));
    const int at = std::clamp(row, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + at, static_cast<int>(tag.id()));
    noteListed(static_cast<int>(tag.id()), setId);
    return true;
}

void TagModel::onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& change)
{
    m_tagSets.applyArrayChange(
        change, &tagSetName,
        [](const QString& name, const Archive::ConstObjectPtr<TagSet>& set) {
            return std::make_unique<TagSetEntry>(name, set, tagSetKind);
        },
        [](const Archive::ConstObjectPtr<TagSet>& previous,
           const Archive::ConstObjectPtr<TagSet>& current) {
            return previous.get() != current.get();
        });
    for (const Archive::ConstObjectPtr<TagSet>& set : change.added) {
        m_tagLists[static_cast<int>(set.id())];
        adoptTags(*set);
    }
    for (const Archive::ConstObjectPtr<TagSet>& set : change.removed)
        dropTagsOfSet(static_cast<int>(set.id()));
    for (const auto& changed : change.changed)
        reorderTags(*changed.second);
}

void TagModel::adoptTags(const TagSet& tagSet)
{
    const QModelIndex setIndex = tagSetIndex(static_cast<int>(tagSet.id));
    if (!setIndex.isValid())
        return;
    std::vector<Archive::ConstObjectPtr<Tag>> waiting;
    for (const std::uint32_t tagId : tagSet.tagIds()) {
        Archive::ConstObjectPtr<Tag> tag = Archive::ConstObjectPtr<Tag>::find(tagId);
        const bool listed = std::any_of(waiting.begin(), waiting.end(),
                                        [&](const auto& other) { return other.id() == tag.id(); });
        if (tag && !listed && !m_tags.find(tag.id()) &&
            UsageTracker::getTagSetForTag(tagId) == tagSet.id)
            waiting.push_back(std::move(tag));
    }
    if (waiting.empty())
        return;
    const int first = rowCount(setIndex);
    beginInsertRows(setIndex, first, first + static_cast<int>(waiting.size()) - 1);
    for (const Archive::ConstObjectPtr<Tag>& tag : waiting)
        insertTagRow(rowCount(setIndex), tag, setIndex);
    endInsertRows();
}

void TagModel::dropTagsOfSet(int tagSetId)
{
    const auto found = m_tagLists.find(tagSetId);
    if (found == m_tagLists.end())
        return;
    {
        const ScopedSignalBlock blockTags(m_tags.notifier());
        for (const int tagId : found->second) {
            const int row = m_tags.rowOf(static_cast<Archive::ObjectId>(tagId));
            m_tags.removeRows(row, row);
        }
    }
    for (const int tagId : found->second)
        noteUnlisted(tagId, tagSetId);
    m_tagLists.erase(found);
}

void TagModel::reorderTags(const TagSet& tagSet)
{
    const int setId = static_cast<int>(tagSet.id);
    const QModelIndex setIndex = tagSetIndex(setId);
    const auto found = m_tagLists.find(setId);
    if (!setIndex.isValid() || found == m_tagLists.end())
        return;
    std::vector<int>& shown = found->second;
    // The set's order of the tags shown here, each once.
    std::vector<int> wanted;
    for (const std::uint32_t tagId : tagSet.tagIds()) {
        const int id = static_cast<int>(tagId);
        if (positionIn(shown, id) >= 0 && positionIn(wanted, id) < 0)
            wanted.push_back(id);
    }
    if (wanted.size() != shown.size() || wanted == shown)
        return;
    const int moved = positionIn(shown, wanted.front());
    std::vector<int> frontMove = shown;
    std::rotate(frontMove.begin(), frontMove.begin() + moved, frontMove.begin() + moved + 1);
    if (frontMove == wanted) {
        beginMoveRows(setIndex, moved, moved, setIndex, 0);
        shown = wanted;
        endMoveRows();
        return;
    }
    emit layoutAboutToBeChanged({QPersistentModelIndex(setIndex)});
    const QModelIndexList persistent = persistentIndexList();
    std::vector<int> before = shown;
    shown = wanted;
    for (const QModelIndex& old : persistent) {
        if (old.parent() != setIndex)
            continue;
        const int id = before[static_cast<std::size_t>(old.row())];
        changePersistentIndex(old, index(positionIn(shown, id), old.column(), setIndex));
    }
    emit layoutChanged({QPersistentModelIndex(setIndex)});
}

void TagModel::onTagArrayChanged(const Archive::ArrayChange<Tag>& change)
{
    for (const Archive::ConstObjectPtr<Tag>& tag : change.removed) {
        const int row = m_tags.rowOf(tag.id());
        if (row >= 0)
            m_tags.removeRows(row, row);
    }
    for (const Archive::ConstObjectPtr<Tag>& tag : change.added) {
        const std::uint32_t ownerId = UsageTracker::getTagSetForTag(tag.id());
        const QModelIndex ownerIndex = tagSetIndex(static_cast<int>(ownerId));
        const Archive::ConstObjectPtr<TagSet> owner =
            Archive::ConstObjectPtr<TagSet>::find(ownerId);
        if (!ownerIndex.isValid() || !owner || m_tags.find(tag.id()))
            continue;
        const auto& ids = owner->tagIds();
        const auto position = std::find(ids.begin(), ids.end(), tag.id()) - ids.begin();
        const int row = std::min(static_cast<int>(position), rowCount(ownerIndex));
        beginInsertRows(ownerIndex, row, row);
        insertTagRow(row, tag, ownerIndex);
        endInsertRows();
    }
    for (const auto& changed : change.changed)
        m_tags.update(changed.second, tagName(static_cast<unsigned>(changed.second.id())), true);
}

const TagModel::TagSetEntry* TagModel::tagSetEntry(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return dynamic_cast<const TagSetEntry*>(
        static_cast<const Archive::ObjectCacheEntryBase*>(index.internalPointer()));
}

const TagModel::TagEntry* TagModel::tagEntry(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return dynamic_cast<const TagEntry*>(
        static_cast<const Archive::ObjectCacheEntryBase*>(index.internalPointer()));
}

QModelIndex TagModel::tagSetIndex(int tagSetId) const
{
    const int row = m_tagSets.rowOf(static_cast<Archive::ObjectId>(tagSetId));
    if (row < 0)
        return QModelIndex();
    return createIndex(row, 0, static_cast<Archive::ObjectCacheEntryBase*>(m_tagSets.at(row)));
}

QModelIndex TagModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, column,
                           static_cast<Archive::ObjectCacheEntryBase*>(m_tagSets.at(row)));
    const TagSetEntry* set = tagSetEntry(parent);
    const std::vector<int>* list = set ? tagIdsOfSet(static_cast<int>(set->id())) : nullptr;
    if (!list)
        return QModelIndex();
    TagEntry* tag = m_tags.find(static_cast<Archive::ObjectId>((*list)[row]));
    if (!tag)
        return QModelIndex();
    return createIndex(row, column, static_cast<Archive::ObjectCacheEntryBase*>(tag));
}

QModelIndex TagModel::parent(const QModelIndex& index) const
{
    const TagEntry* tag = tagEntry(index);
    if (!tag)
        return QModelIndex();
    return tagSetIndex(ownerTagSet(static_cast<int>(tag->id())));
}

int TagModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_tagSets.size();
    if (parent.column() != 0)
        return 0;
    const TagSetEntry* set = tagSetEntry(parent);
    const std::vector<int>* list = set ? tagIdsOfSet(static_cast<int>(set->id())) : nullptr;
    return list ? static_cast<int>(list->size()) : 0;
}

int TagModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TagModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const auto* entry = static_cast<const Archive::ObjectCacheEntryBase*>(index.internalPointer());
    const auto* set = dynamic_cast<const TagSetEntry*>(entry);
    const auto* tag = set ? nullptr : dynamic_cast<const TagEntry*>(entry);
    if (!set && !tag)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return set ? set->name : tag->name;
    case ObjectIdRole:
        return static_cast<unsigned>(set ? set->id() : tag->id());
    case ArrayIdRole:
        return set ? tagSetArray : tagArray;
    default:
        return QVariant();
    }
}

Qt::ItemFlags TagModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    if (tagEntry(index))
        result |= Qt::ItemNeverHasChildren;
    return result;
}

QModelIndex TagModel::indexForTagSet(int tagSetId) const
{
    return tagSetIndex(tagSetId);
}

QModelIndex TagModel::indexForTag(int tagId) const
{
    if (tagId == -1)
        return QModelIndex();
    const QModelIndex owner =
        tagSetIndex(static_cast<int>(UsageTracker::getTagSetForTag(static_cast<unsigned>(tagId))));
    const std::vector<int>* list = tagIdsOfSet(owner.data(ObjectIdRole).toInt());
    if (!owner.isValid() || !list)
        return QModelIndex();
    const int row = positionIn(*list, tagId);
    return row < 0 ? QModelIndex() : index(row, 0, owner);
}

const std::vector<int>* TagModel::tagIdsOfSet(int tagSetId) const
{
    const auto found = m_tagLists.find(tagSetId);
    return found == m_tagLists.end() ? nullptr : &found->second;
}

void TagModel::noteListed(int tagId, int tagSetId)
{
    m_setsOfTag[tagId].push_back(tagSetId);
}

void TagModel::noteUnlisted(int tagId, int tagSetId)
{
    const auto found = m_setsOfTag.find(tagId);
    if (found == m_setsOfTag.end())
        return;
    std::vector<int>& sets = found->second;
    const auto entry = std::find(sets.begin(), sets.end(), tagSetId);
    if (entry != sets.end())
        sets.erase(entry);
    if (sets.empty())
        m_setsOfTag.erase(found);
}

void TagModel::clearLists()
{
    m_tagLists.clear();
    m_setsOfTag.clear();
}

int TagModel::ownerTagSet(int tagId) const
{
    // A tag listed by one set only, as insertTagRow keeps it, belongs to that set whatever the
    // usage records say; the lookups below only choose between several lists.
    const auto listed = m_setsOfTag.find(tagId);
    if (listed == m_setsOfTag.end())
        return -1;
    if (listed->second.size() == 1)
        return listed->second.front();
    const auto id = static_cast<std::uint32_t>(tagId);
    if (Archive::ConstObjectPtr<Tag>::find(id)) {
        const int owner = static_cast<int>(UsageTracker::getTagSetForTag(id));
        const std::vector<int>* list = tagIdsOfSet(owner);
        if (list && positionIn(*list, tagId) >= 0)
            return owner;
    }
    for (const auto& [setId, list] : m_tagLists) {
        if (positionIn(list, tagId) >= 0)
            return setId;
    }
    return -1;
}
