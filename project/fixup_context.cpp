#include "project/fixup_context.h"

#include "project/new_project_operations.h"

#include <stdexcept>

FixupContext::FixupContext(int dbId, quint16 archiveVersion, LegacyStreamedData& legacy,
                           const QString& projectFolder, TimelineChangeReport* timelineChanges,
                           const FixtureLibraryAccess& fixtureLibrary, FixupServices& services)
    : dbId(dbId), archiveVersion(archiveVersion), legacy(legacy), projectFolder(projectFolder),
      timelineChanges(timelineChanges), fixtureLibrary(fixtureLibrary), services(services),
      newProjectOperations(NewProjectOperations::instance())
{
}

NewProjectOperations& FixupContext::operations() const
{
    if (newProjectOperations == nullptr)
        throw std::logic_error("No new-project operations are installed");
    return *newProjectOperations;
}
