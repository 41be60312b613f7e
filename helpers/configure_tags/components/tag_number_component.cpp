#include "helpers/configure_tags/components/tag_number_component.h"

#include "commands/set_tag_user_number_command.h"

#include "archive/object_access.h"

void TagNumberComponent::commit()
{
    if (objectId() < 0)
        return;
    const unsigned number = value().toUInt();
    const auto object = Archive::findObject<Tag>(Archive::ObjectId(objectId()));
    if (!object || object->userObjectId().number() == number)
        return;
    pushCommand(std::make_unique<SetTagUserNumberCommand>(objectId(), number));
}
