// The tag sets of a touch station in ascending sort number, with each set's active tag from the
// active tag lookup and whether the station's Tags page hides it; also answers a set's name and
// colour by id for the schedule views. Filled by the touch project loader; the theme sees it as
// "tagSetModel".
#pragma once

#include "touch/base/tag_set_property_lookup.h"
#include "touch/base/touch_ids.h"
#include "touch/models/tag_set.h"

#include "zelkor_core/containers/bitvector.h"

#include <QAbstractListModel>

#include <map>
#include <memory>
#include <vector>

namespace Touch {

class ActiveTagLookup;
struct TagSetEntry;

class TagSetObjectModel : public QAbstractListModel, public TagSetPropertyLookup
{
    Q_OBJECT

public:
    enum Role {
        TagSetIdRole = 257,
        TagSetRole = 258,
        ActiveTagIdRole = 259,
        ColourRole = 260,
        FlagRole = 261,
        NotExcludedRole = 262
    };

    // The lookup is required.
    explicit TagSetObjectModel(std::shared_ptr<ActiveTagLookup> activeTagLookup,
                               QObject* parent = nullptr);
    ~TagSetObjectModel() override;

    // Replaces every row; the active tags and the excluded sets stay as they are.
    void reset(const std::vector<TagSetEntry>& entries);
    // Bit n set hides the tag set with id n; emits nothing.
    void setExcludedTagSets(const bitvector& excluded);
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString tagSetName(TagSetId tagSet) const override;
    QColor tagSetColour(TagSetId tagSet) const override;
    TagSetId highestTagSetId() const override;

private:
    const TagSet* find(TagSetId tagSet) const;
    void onActiveTagChanged(TagId tag, TagSetId tagSet);

    std::vector<TagSet> m_tagSets;
    std::map<TagSetId, int> m_rows;
    std::shared_ptr<ActiveTagLookup> m_activeTagLookup;
    bitvector m_excluded;
};

} // namespace Touch
