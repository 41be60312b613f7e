#include "models/tags/tagging/display_data_cache.h"

#include "models/tags/tagging/tagging_data.h"

#include "model/object_display_names.h"

#include "archive/object_access.h"

#include <QStringList>

namespace Tagging {

DisplayDataCache::DisplayDataCache(Archive::ArrayId arrayId)
    : m_arrayId(arrayId), m_selected(Archive::arrayIdLimit(arrayId)),
      m_data(new Data(arrayId, this))
{
    qRegisterMetaType<Tagging::TagInstance>();
    qRegisterMetaType<bitvector>();
    connect(m_data, &Data::tagAdded, this, &DisplayDataCache::tagsChanged);
    connect(m_data, &Data::tagRemoved, this, &DisplayDataCache::tagsChanged);
}

DisplayDataCache::~DisplayDataCache() = default;

void DisplayDataCache::setObjectSelected(Archive::ObjectId objectId, bool selected)
{
    if (objectId >= m_selected.size() || m_selected.test(objectId) == selected)
        return;
    m_selected.set(objectId, selected);
    emit objectSelectionChanged(objectId, m_data->tagsForObject(objectId));
}

bool DisplayDataCache::isObjectSelected(Archive::ObjectId objectId) const
{
    return Zelkor::testBit(m_selected, objectId);
}

void DisplayDataCache::setHoveredTag(Archive::ObjectId tagId)
{
    if (tagId == m_hoveredTag)
        return;
    const Archive::ObjectId old = m_hoveredTag;
    m_hoveredTag = tagId;
    emit hoveredTagChanged(old, tagId);
}

bool DisplayDataCache::objectHasHoveredTag(Archive::ObjectId objectId) const
{
    return m_hoveredTag != Archive::INVALID_OBJECT && objectHasTag(objectId, m_hoveredTag);
}

bool DisplayDataCache::objectHasTag(Archive::ObjectId objectId, Archive::ObjectId tagId) const
{
    return Zelkor::testBit(m_data->objectsForTag(tagId), objectId);
}

Qt::CheckState DisplayDataCache::tagCheckState(Archive::ObjectId tagId) const
{
    return selectionCheckState(m_data->objectsForTag(tagId));
}

Qt::CheckState DisplayDataCache::tagSetCheckState(Archive::ObjectId tagSetId) const
{
    return selectionCheckState(m_data->objectsForTagSet(tagSetId));
}

Qt::CheckState DisplayDataCache::selectionCheckState(const bitvector& objects) const
{
    if (m_selected.none() || m_selected.size() != objects.size())
        return Qt::Unchecked;
    const bitvector outside = m_selected - objects;
    if (outside.none())
        return Qt::Checked;
    if (outside == m_selected)
        return Qt::Unchecked;
    return Qt::PartiallyChecked;
}

QString DisplayDataCache::tagNames(Archive::ObjectId objectId) const
{
    QStringList names;
    const bitvector tags = m_data->tagsForObject(objectId);
    for (const std::size_t tagId : Zelkor::setBitIds(tags))
        names << tagDisplayName(std::uint32_t(tagId));
    return names.join(QStringLiteral(", "));
}

void DisplayDataCache::updateObjects(const bitvector& objectIds)
{
    m_data->updateObjects(objectIds);
}

} // namespace Tagging
