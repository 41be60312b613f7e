#include "project/fixture_library_access.h"

namespace {

FixtureLibraryAccess* installedLibraryAccess = nullptr;

} // namespace

FixtureLibraryAccess::~FixtureLibraryAccess() = default;

FixtureLibraryAccess* FixtureLibraryAccess::instance()
{
    return installedLibraryAccess;
}

void FixtureLibraryAccess::setInstance(FixtureLibraryAccess* access)
{
    installedLibraryAccess = access;
}
