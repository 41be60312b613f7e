#include "helpers/configure_tags/components/timeout_component.h"

#include "commands/set_property_command.h"

#include "model/tag_set.h"

#include <QCoreApplication>

#include <chrono>

void TimeoutComponent::retranslate()
{
    setLabelText(QCoreApplication::translate(
        "TimeoutComponent",
        "Length of time after which the active tag returns to the default tag"));
}

void TimeoutComponent::commit(int milliseconds)
{
    if (objectId() < 0)
        return;
    const std::chrono::seconds value =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::milliseconds(milliseconds));
    pushCommand(
        std::make_unique<SetPropertyCommand<TagSet, std::chrono::seconds, std::chrono::seconds>>(
            objectId(), value, &TagSet::getTimeout,
            QCoreApplication::translate("TimeoutComponent", "Set tag timeout"), &TagSet::setTimeout,
            true));
}
