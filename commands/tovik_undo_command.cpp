#include "commands/tovik_undo_command.h"

#include "appengine/selection_manager_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

TovikUndoCommand::TovikUndoCommand(const QString& text, TovikAppEngine& engine,
                                   QUndoCommand* parent)
    : ArchiveCommand(text, parent), engine(engine)
{
}

TovikUndoCommand::~TovikUndoCommand() = default;

TovikSelectionManager* TovikUndoCommand::selectionManager() const
{
    auto* access = engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member);
    return access ? dynamic_cast<TovikSelectionManager*>(&access->selectionManager()) : nullptr;
}
