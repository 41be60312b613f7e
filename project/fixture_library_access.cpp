#include "project/fixture_library_access.h"

namespace {

FixtureLibraryAccess* installedLibraryAccess = nullptr;

} // namespace

FixtureLibraryAccess::~FixtureLibraryAccess()
{
    // An installed library that goes away must not be handed out afterwards.
    if (installedLibraryAccess == this)
        installedLibraryAccess = nullptr;
}

FixtureLibraryAccess* FixtureLibraryAccess::instance()
{
    return installedLibraryAccess;
}

void FixtureLibraryAccess::setInstance(FixtureLibraryAccess* access)
{
    installedLibraryAccess = access;
}
