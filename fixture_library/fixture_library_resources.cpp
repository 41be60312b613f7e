#include "fixture_library/fixture_library_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used at global scope.
static void initFixtureLibraryResources()
{
    Q_INIT_RESOURCE(fixture_library_resources);
}

void registerFixtureLibraryResources()
{
    static const bool registered = [] {
        initFixtureLibraryResources();
        return true;
    }();
    (void)registered;
}
