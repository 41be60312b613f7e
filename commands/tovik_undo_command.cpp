#include "commands/tovik_undo_command.h"

TovikUndoCommand::TovikUndoCommand(const QString& text, TovikAppEngine& engine)
    : ArchiveCommand(text), engine(engine)
{
}

TovikUndoCommand::~TovikUndoCommand() = default;
