// The one item model of the open project's tag sets and their tags: a two-level tree whose root
// rows are the tag sets (in the order the database gave them, later ones appended) and whose
// children are each set's tags in the set's own order. The application engine owns it, fills it
// at activation, empties it at deactivation and feeds it every commit of the tag-set and tag
// arrays; every tag widget reads it through the tag proxies. Names and handles are cached, so
// painting and sorting never touch the database.
#pragma once

#include "models/tags/object_cache.h"
#include "models/tags/tag_set_and_tag_mapper_interface.h"

#include "model/tag.h"
#include "model/tag_set.h"

#include <QAbstractItemModel>

#include <map>
#include <unordered_map>
#include <vector>

class TagModel : public QAbstractItemModel, public TagSetAndTagMapperInterface
{
    Q_OBJECT
public:
    enum Roles {
        // The row's object id, as unsigned int.
        ObjectIdRole = Qt::UserRole,
        // The row's typed array: 46 for a tag set, 47 for a tag.
        ArrayIdRole = Qt::UserRole + 1
    };
    static constexpr int tagSetKind = 0;
    static constexpr int tagKind = 1;

    using TagSetEntry = Archive::TaggedCacheEntry<TagSet, int>;
    using TagEntry = Archive::TaggedCacheEntry<Tag, int>;
    using TagSetCache = Archive::ObjectCache<TagSet, TagSetEntry>;
    using TagCache = Archive::ObjectCache<Tag, TagEntry>;

    // The typed array of a row of this model or of a proxy over it (46 or 47), read from
    // ArrayIdRole; -1 when it is neither.
    static int rowKind(const QModelIndex& index);
    // The row's object id from ObjectIdRole; -1 when it has none.
    static std::uint32_t rowObjectId(const QModelIndex& index);

    explicit TagModel(QObject* parent = nullptr);
    ~TagModel() override;

    // One reset to every tag set of the database with the tags its list names.
    void reload();
    // One reset to no rows.
    void clear();
    void onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& change);
    void onTagArrayChanged(const Archive::ArrayChange<Tag>& change);

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QModelIndex indexForTag(int tagId) const override;
    QModelIndex indexForTagSet(int tagSetId) const override;

    // The set's tags in child order; null when the model holds no list for the id.
    const std::vector<int>* tagIdsOfSet(int tagSetId) const;
    // The set whose row holds the tag: the usage records' owner while the tag exists and that
    // set lists it here, else the first set in ascending id whose list holds it; -1 for none.
    int ownerTagSet(int tagId) const;
    // Puts the tag at that child row of the set row (its list is made when missing). Inside a
    // reset as it is; other callers announce the one row around it. False, with nothing
    // changed, for a null handle, a tag that has a row already or an invalid set index.
    bool insertTagRow(int row, const Archive::ConstObjectPtr<Tag>& tag,
                      const QModelIndex& setIndex);

private:
    void wireTagSetCache();
    void wireTagCache();
    // The parent and the first and last child rows of the tag cache's rows; false when the
    // first tag has no row under a set.
    bool tagRows(int firstCacheRow, int lastCacheRow, QModelIndex& parent, int& first,
                 int& last) const;
    // The tags of a set that arrived after them, appended as children with one announcement.
    void adoptTags(const TagSet& tagSet);
    // Takes over a changed set's order of tags: one move when a tag came to the front, else a
    // layout change of the set's children; nothing when the tags themselves differ.
    void reorderTags(const TagSet& tagSet);
    void dropTagsOfSet(int tagSetId);
    const TagSetEntry* tagSetEntry(const QModelIndex& index) const;
    const TagEntry* tagEntry(const QModelIndex& index) const;
    QModelIndex tagSetIndex(int tagSetId) const;
    // Keep m_setsOfTag in step with a tag entering or leaving a set's list.
    void noteListed(int tagId, int tagSetId);
    void noteUnlisted(int tagId, int tagSetId);
    void clearLists();

    std::map<int, std::vector<int>> m_tagLists;
    // For each listed tag the sets whose lists hold it, once per entry: parent() asks for the
    // owner of a row on every paint and layout, which must not walk the lists or the database.
    std::unordered_map<int, std::vector<int>> m_setsOfTag;
    TagSetCache m_tagSets;
    TagCache m_tags;
    // Whether the tag cache's pending removal was announced to views.
    bool m_tagRemovalAnnounced = false;
};
