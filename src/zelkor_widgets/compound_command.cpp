#include "zelkor_widgets/compound_command.h"

#include "zelkor_widgets/archive_command.h"

CompoundCommand::CompoundCommand(const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent)
{
}

CompoundCommand::~CompoundCommand() = default;

void CompoundCommand::redo()
{
    beforeExecute();
    for (QUndoCommand* command : commands)
        command->redo();
    afterExecute();
    state = 1;
}

void CompoundCommand::undo()
{
    beforeExecute();
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        (*it)->undo();
    afterExecute();
    state = 2;
}

bool CompoundCommand::prepare()
{
    if (!commands.empty())
        return true;
    for (int i = 0; i < childCount(); ++i) {
        auto* child = const_cast<QUndoCommand*>(this->child(i));
        auto* archiveCommand = dynamic_cast<ArchiveCommand*>(child);
        if (!archiveCommand || archiveCommand->prepare()) {
            commands.push_back(child);
            continue;
        }
        if (!archiveCommand->isOptional()) {
            // A refused compound keeps no half-filled list that a later call would take as
            // prepared.
            commands.clear();
            return false;
        }
    }
    return !commands.empty();
}

void CompoundCommand::beforeExecute() {}

void CompoundCommand::afterExecute() {}
