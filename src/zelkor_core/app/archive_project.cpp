#include "zelkor_core/app/archive_project.h"

void ArchiveProject::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    modifiedChanged(modified);
}

void ArchiveProject::setUuid(const QUuid& uuid)
{
    if (uuid == m_uuid)
        return;
    m_uuid = uuid;
    uuidChanged(uuid);
}
