// The base of the application's undo commands: an ArchiveCommand that holds the application
// engine, through which a command reaches the selection, the build and the other services.
#pragma once

#include "zelkor_widgets/archive_command.h"

class SelectionManager;
class TovikAppEngine;

class TovikUndoCommand : public ArchiveCommand
{
public:
    TovikUndoCommand(const QString& text, TovikAppEngine& engine, QUndoCommand* parent = nullptr);
    ~TovikUndoCommand() override;

protected:
    // The engine's selection manager; null while the engine has none.
    SelectionManager* selectionManager() const;

    TovikAppEngine& engine;
};
