#include "helpers/project_properties_commands.h"

#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/project_properties.h"

#include <QObject>

#include <memory>

namespace {

template <class Value>
bool pushProjectPropertiesCommand(TovikAppEngine& engine, const Value& value,
                                  const Value& (ProjectProperties::*getter)() const,
                                  void (ProjectProperties::*setter)(const Value&),
                                  const QString& text)
{
    TovikUndoManager* undoManager = engineUndoManager(engine);
    if (!undoManager)
        return false;
    auto command = std::make_unique<SetPropertyCommand<ProjectProperties, Value, const Value&>>(
        ProjectProperties::singletonId, value, getter, text, setter, false);
    return undoManager->push(command);
}

} // namespace

bool pushProjectProfileCommand(TovikAppEngine& engine, const ProjectProfile& profile)
{
    // Compared in the stored form: the properties object keeps line feeds of the name and the
    // author as blanks, so a name typed with one would otherwise differ on every commit.
    // The object's own setter gives that form.
    ProjectProperties scratch;
    scratch.setProfile(profile);
    return pushProjectPropertiesCommand(
        engine, scratch.getProjectProfile(), &ProjectProperties::getProjectProfile,
        &ProjectProperties::setProfile, QObject::tr("Set Project Profile"));
}

bool pushLocaleCommand(TovikAppEngine& engine, const LocaleData& locale)
{
    return pushProjectPropertiesCommand(engine, locale, &ProjectProperties::getLocaleData,
                                        &ProjectProperties::setLocaleData,
                                        QObject::tr("Set Locale"));
}

bool pushLocationCommand(TovikAppEngine& engine, const LocationData& location)
{
    return pushProjectPropertiesCommand(engine, location, &ProjectProperties::getLocationData,
                                        &ProjectProperties::setLocationData,
                                        QObject::tr("Set Location"));
}
