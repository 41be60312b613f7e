#include "touch/models/tag.h"

#include "touch/base/project_data.h"
#include "touch/models/tag_object_model.h"

namespace Touch {

Tag::Tag(const TagEntry& entry, QObject* parent)
    : QObject(parent), m_id(entry.id), m_name(entry.name), m_sortNumber(entry.userNumber)
{
}

void Tag::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}

void Tag::setModel(TagObjectModel* model)
{
    m_model = model;
}

void Tag::activate()
{
    emit activateRequested();
    if (m_model)
        m_model->activateTag(m_id);
}

} // namespace Touch
