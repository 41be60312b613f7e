// Merge ids of undo commands. A mergeable command class draws its id once, on the first call
// of id(), and keeps it for the run:
//     int id() const override { static const int id = nextUndoCommandId++; return id; }
// Ids differ between classes and between runs; they are never stored.
#pragma once

extern int nextUndoCommandId;
