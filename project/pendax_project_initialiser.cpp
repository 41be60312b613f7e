#include "project/pendax_project_initialiser.h"

PendaxProjectInitialiser::PendaxProjectInitialiser() : ArchiveProjectInitialiser(QUuid())
{
    // The UUID is made last, once everything else is set.
    setUuid(QUuid::createUuid());
}

PendaxProjectInitialiser::~PendaxProjectInitialiser() = default;
