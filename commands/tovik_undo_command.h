// The base of the application's undo commands: an ArchiveCommand that holds the application
// engine, through which a command reaches the selection, the build and the other services.
#pragma once

#include "zelkor_widgets/archive_command.h"

class TovikAppEngine;

class TovikUndoCommand : public ArchiveCommand
{
public:
    TovikUndoCommand(const QString& text, TovikAppEngine& engine);
    ~TovikUndoCommand() override;

protected:
    TovikAppEngine& engine;
};
