// The transient display state that the two views of the scene tagging helper share: which
// objects are selected in the object list and which tag is under the mouse in the tagging grid,
// with the tagging index and the check state of every tag and tag set for the selection.
// Nothing here is stored in the project.
#pragma once

#include "models/tags/tagging/tag_instance.h"

#include "zelkor_core/containers/bitvector.h"

#include <QObject>
#include <QString>

namespace Tagging {

class Data;

class DisplayDataCache : public QObject
{
    Q_OBJECT
public:
    explicit DisplayDataCache(Archive::ArrayId arrayId);
    ~DisplayDataCache() override;

    Archive::ArrayId arrayId() const { return m_arrayId; }
    Data& data() const { return *m_data; }

    // Ids at or beyond the selection's width (the array's id limit) are ignored.
    void setObjectSelected(Archive::ObjectId objectId, bool selected);
    bool isObjectSelected(Archive::ObjectId objectId) const;
    const bitvector& selectedObjects() const { return m_selected; }

    void setHoveredTag(Archive::ObjectId tagId);
    Archive::ObjectId hoveredTag() const { return m_hoveredTag; }
    bool isHoveredTag(Archive::ObjectId tagId) const { return tagId == m_hoveredTag; }
    bool objectHasHoveredTag(Archive::ObjectId objectId) const;
    bool objectHasTag(Archive::ObjectId objectId, Archive::ObjectId tagId) const;

    Qt::CheckState tagCheckState(Archive::ObjectId tagId) const;
    Qt::CheckState tagSetCheckState(Archive::ObjectId tagSetId) const;
    // The display names of the object's tags in ascending tag id, joined with ", ".
    QString tagNames(Archive::ObjectId objectId) const;

    void updateObjects(const bitvector& objectIds);

    // Checked when every selected object is in the set, unchecked when none is (or nothing is
    // selected, or the widths differ), else partially checked.
    Qt::CheckState selectionCheckState(const bitvector& objects) const;

signals:
    void hoveredTagChanged(Archive::ObjectId oldHoveredTag, Archive::ObjectId newHoveredTag);
    void objectSelectionChanged(Archive::ObjectId objectId, bitvector taggedTags);
    void tagsChanged(Tagging::TagInstance tag);

private:
    Archive::ArrayId m_arrayId;
    bitvector m_selected;
    Archive::ObjectId m_hoveredTag = Archive::INVALID_OBJECT;
    Data* m_data;
};

} // namespace Tagging
