#include "touch/models/tag.h"

#include "touch/base/project_data.h"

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

void Tag::activate()
{
    emit activateRequested();
}

} // namespace Touch
