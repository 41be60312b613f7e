#include "plan/array_creation_tool_undo_access.h"

ArrayCreationToolUndoAccess::~ArrayCreationToolUndoAccess() = default;
