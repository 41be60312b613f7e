#include "commands/configure_simple_ethernet_api_command.h"

#include "model/simple_ethernet_api_settings.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

namespace {

SimpleEthernetApiSettings storedSettings()
{
    const auto stored = Archive::ConstObjectPtr<SimpleEthernetApiSettings>::find(
        SimpleEthernetApiSettings::singletonId);
    return stored ? *stored : SimpleEthernetApiSettings();
}

} // namespace

ConfigureSimpleEthernetApiCommand::ConfigureSimpleEthernetApiCommand(TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Configure Simple Ethernet API"),
                       engine)
{
}

ConfigureSimpleEthernetApiCommand::~ConfigureSimpleEthernetApiCommand() = default;

void ConfigureSimpleEthernetApiCommand::write(SimpleEthernetApiSettings& settings) const
{
    if (enabled)
        settings.enabled = *enabled;
    if (listenPort)
        settings.listenPort = *listenPort;
    if (feedbackEnabled)
        settings.feedbackEnabled = *feedbackEnabled;
    if (feedbackPort)
        settings.feedbackPort = *feedbackPort;
    if (feedbackAddress)
        settings.feedbackAddress = *feedbackAddress;
}

bool ConfigureSimpleEthernetApiCommand::hasChanges() const
{
    const SimpleEthernetApiSettings stored = storedSettings();
    SimpleEthernetApiSettings changed = stored;
    write(changed);
    return changed != stored;
}

bool ConfigureSimpleEthernetApiCommand::prepare()
{
    if ((listenPort && *listenPort < lowestPort) || (feedbackPort && *feedbackPort < lowestPort))
        return false;
    return hasChanges();
}

void ConfigureSimpleEthernetApiCommand::apply()
{
    auto settings =
        Archive::ObjectPtr<SimpleEthernetApiSettings>::edit(SimpleEthernetApiSettings::singletonId);
    if (settings) {
        write(*settings);
        return;
    }
    auto created = Archive::ObjectPtr<SimpleEthernetApiSettings>::create();
    write(*created);
    Archive::ObjectId id = SimpleEthernetApiSettings::singletonId;
    Archive::addObject(getArrayIdForType<SimpleEthernetApiSettings>(), id, created);
}

void ConfigureSimpleEthernetApiCommand::doRedo()
{
    recordOrSwap([this] { apply(); });
}

void ConfigureSimpleEthernetApiCommand::doUndo()
{
    recordOrSwap({});
}

void ConfigureSimpleEthernetApiCommand::afterCommit()
{
    keepCapturedEdits();
}
