#include "zelkor_widgets/undo_command_id.h"

int nextUndoCommandId = 0;
