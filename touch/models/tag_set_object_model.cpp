#include "touch/models/tag_set_object_model.h"

#include "touch/base/active_tag_lookup.h"
#include "touch/base/project_data.h"

#include "zelkor_core/assertions.h"

#include <algorithm>

namespace Touch {

TagSetObjectModel::TagSetObjectModel(std::shared_ptr<ActiveTagLookup> activeTagLookup,
                                     QObject* parent)
    : QAbstractListModel(parent)
{
    ZELKOR_ASSERT(activeTagLookup);
    m_activeTagLookup = std::move(activeTagLookup);
    registerTagMetaTypes();
    connect(m_activeTagLookup.get(), &ActiveTagLookup::activeTagForTagSetChanged, this,
            &TagSetObjectModel::onActiveTagChanged);
}

TagSetObjectModel::~TagSetObjectModel() = default;

void TagSetObjectModel::reset(const std::vector<TagSetEntry>& entries)
{
    beginResetModel();
    m_tagSets.clear();
    m_tagSets.reserve(entries.size());
    for (const TagSetEntry& entry : entries)
        m_tagSets.emplace_back(entry);
    std::stable_sort(m_tagSets.begin(), m_tagSets.end(),
                     [](const TagSet& a, const TagSet& b) { return a.sortNumber < b.sortNumber; });
    m_rows.clear();
    for (std::size_t row = 0; row < m_tagSets.size(); ++row)
        m_rows[m_tagSets[row].id] = int(row);
    endResetModel();
}

void TagSetObjectModel::setExcludedTagSets(const bitvector& excluded)
{
    m_excluded = excluded;
}

void TagSetObjectModel::clear()
{
    beginResetModel();
    m_tagSets.clear();
    m_rows.clear();
    m_excluded.clear();
    endResetModel();
}

int TagSetObjectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tagSets.size());
}

QVariant TagSetObjectModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || index.model() != this || index.row() >= rowCount())
        return {};
    const TagSet& set = m_tagSets[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return set.name;
    case TagSetIdRole:
        return unsigned(set.id);
    case TagSetRole:
        return QVariant::fromValue(set);
    case ActiveTagIdRole:
        return unsigned(m_activeTagLookup->activeTag(set.id));
    case ColourRole:
        return set.colour;
    case FlagRole:
        return set.flag;
    case NotExcludedRole:
        return !Zelkor::testBit(m_excluded, set.id);
    default:
        return {};
    }
}

const TagSet* TagSetObjectModel::find(TagSetId tagSet) const
{
    const auto found = m_rows.find(tagSet);
    return found == m_rows.end() ? nullptr : &m_tagSets[std::size_t(found->second)];
}

QString TagSetObjectModel::tagSetName(TagSetId tagSet) const
{
    const TagSet* found = find(tagSet);
    return found ? found->name : QString();
}

QColor TagSetObjectModel::tagSetColour(TagSetId tagSet) const
{
    const TagSet* found = find(tagSet);
    return found ? found->colour : QColor();
}

TagSetId TagSetObjectModel::highestTagSetId() const
{
    return m_rows.empty() ? noId : m_rows.rbegin()->first;
}

void TagSetObjectModel::onActiveTagChanged(TagId, TagSetId tagSet)
{
    const auto found = m_rows.find(tagSet);
    if (found == m_rows.end())
        return;
    const QModelIndex changed = index(found->second);
    emit dataChanged(changed, changed, {ActiveTagIdRole});
}

} // namespace Touch
