#include "helpers/configure_tags/components/fade_time_component.h"

#include "commands/set_property_command.h"

#include "model/tag_set.h"

#include <QCoreApplication>

#include <chrono>

void FadeTimeComponent::retranslate()
{
    setLabelText(QCoreApplication::translate(
        "FadeTimeComponent", "Fade time for lighting changes when the active tag changes"));
}

int FadeTimeComponent::fractionDigits() const
{
    return 2;
}

void FadeTimeComponent::commit(int milliseconds)
{
    if (objectId() < 0)
        return;
    const std::chrono::milliseconds value = std::chrono::milliseconds(milliseconds);
    pushCommand(std::make_unique<
                SetPropertyCommand<TagSet, std::chrono::milliseconds, std::chrono::milliseconds>>(
        objectId(), value, &TagSet::getFadeTime,
        QCoreApplication::translate("FadeTimeComponent",
                                    "Set fade time when the active tag changes"),
        &TagSet::setFadeTime, true));
}
