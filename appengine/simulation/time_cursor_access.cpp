#include "appengine/simulation/time_cursor_access.h"

TimeCursorAccess::~TimeCursorAccess() = default;
