// The tags of a touch station as one list in insertion order, each a Touch::Tag (made when first
// asked for) that follows the active tag lookup; also answers a tag's name and set by id for the
// schedule views. Filled by the touch project loader; the theme sees it as "tagModel".
#pragma once

#include "touch/base/batch_map.h"
#include "touch/base/project_data.h"
#include "touch/base/tag_property_lookup.h"
#include "touch/base/touch_ids.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

namespace Touch {

class ActiveTagLookup;
class ParentTagSetLookup;
class Tag;

class TagObjectModel : public QAbstractListModel, public TagPropertyLookup
{
    Q_OBJECT

public:
    enum Role { TagIdRole = 256, TagRole = 257, TagSetRole = 258, SortNumberRole = 259 };

    // Both lookups are required.
    TagObjectModel(std::shared_ptr<ParentTagSetLookup> tagSetLookup,
                   std::shared_ptr<ActiveTagLookup> activeTagLookup, QObject* parent = nullptr);
    ~TagObjectModel() override;

    // Appends one row; a second tag with a known id gets a row, lookups keep finding the first.
    void addTag(const TagEntry& entry);
    // Appends the tags of each set in turn as one insertion of rows.
    void addTags(const std::vector<TagSetEntry>& tagSets);
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    TagSetId tagSetId(TagId tag) const override;
    QString tagName(TagId tag) const override;
    bool isTagActive(TagId tag) const;
    // Asks the active tag lookup to make the tag its set's active tag.
    void activateTag(TagId tag);

private:
    // A row answers from its entry; its tag object exists once asked for.
    struct Row
    {
        TagEntry entry;
        bool active = false;
        mutable std::unique_ptr<Tag> tag;
    };

    Tag* tagAt(int row) const;
    Row* find(TagId tag);
    const Row* find(TagId tag) const;
    void setActive(TagId tag, bool active);
    void onDeactivating(TagId tag);
    void onActivated(TagId tag);

    std::vector<Row> m_tags;
    // The first row of each tag id.
    BatchMap<TagId, int, BatchMapKeeps::First> m_index;
    std::shared_ptr<ActiveTagLookup> m_activeTagLookup;
    std::shared_ptr<ParentTagSetLookup> m_tagSetLookup;
};

} // namespace Touch
