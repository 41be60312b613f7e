#include "project/pendax_project_resource_manager.h"

PendaxProjectResourceManager::~PendaxProjectResourceManager() = default;

void PendaxProjectResourceManager::streamIn(InStream&) {}

void PendaxProjectResourceManager::streamOut(OutStream&) const {}

int PendaxProjectResourceManager::typeCode() const
{
    return Archive::ObjectBase::staticTypeCode();
}

PendaxProjectResourceManager* PendaxProjectResourceManager::clone() const
{
    return new PendaxProjectResourceManager(*this);
}
