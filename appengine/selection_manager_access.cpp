#include "appengine/selection_manager_access.h"

SelectionManagerAccess::~SelectionManagerAccess() = default;
