#include "widgets/fixture_space_list_access.h"

FixtureSpaceListAccess::~FixtureSpaceListAccess() = default;
