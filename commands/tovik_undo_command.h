// The base of the application's undo commands: an ArchiveCommand that holds the application
// engine, through which a command reaches the selection, the build and the other services.
#pragma once

#include "zelkor_widgets/archive_command.h"

class TovikAppEngine;
class TovikSelectionManager;

class TovikUndoCommand : public ArchiveCommand
{
public:
    TovikUndoCommand(const QString& text, TovikAppEngine& engine, QUndoCommand* parent = nullptr);
    ~TovikUndoCommand() override;

protected:
    // The engine's selection manager; null while the engine has none (or slot 49 holds another).
    TovikSelectionManager* selectionManager() const;

    TovikAppEngine& engine;
};
