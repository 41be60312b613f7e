#include "helpers/configure_tags/components/enable_component.h"

#include "commands/set_tag_set_enabled_command.h"

#include <QCoreApplication>

void EnableComponent::commit(bool on)
{
    if (objectId() < 0)
        return;
    pushCommand(std::make_unique<SetTagSetEnabledCommand>(std::uint32_t(objectId()), on));
}

void EnableComponent::retranslateQuestion()
{
    setLabelText(QCoreApplication::translate("EnableComponent", "Enable tag set?"));
}
