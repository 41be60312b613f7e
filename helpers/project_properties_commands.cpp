#include "helpers/project_properties_commands.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "property_models/locale_property_model.h"
#include "property_models/location_property_model.h"
#include "property_models/project_profile_property_model.h"

#include "model/project_properties.h"

#include <memory>

namespace {

bool pushOnEngineUndoManager(TovikAppEngine& engine, std::unique_ptr<ArchiveCommand> command)
{
    TovikUndoManager* undoManager = engineUndoManager(engine);
    return undoManager && undoManager->push(command);
}

} // namespace

bool pushProjectProfileCommand(TovikAppEngine& engine, ProjectProfilePropertyModel& model)
{
    // The properties object's own setter gives the stored form.
    ProjectProperties scratch;
    scratch.setProfile(model.profile());
    model.setProfile(scratch.getProjectProfile());
    return pushOnEngineUndoManager(engine, model.makeCommitCommand());
}

bool pushLocaleCommand(TovikAppEngine& engine, const LocalePropertyModel& model)
{
    return pushOnEngineUndoManager(engine, model.makeCommitCommand());
}

bool pushLocationCommand(TovikAppEngine& engine, const LocationPropertyModel& model)
{
    return pushOnEngineUndoManager(engine, model.makeCommitCommand());
}
