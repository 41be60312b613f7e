#include "helpers/configure_tags/components/tag_set_number_component.h"

#include "commands/set_tag_set_user_number_command.h"

#include "archive/object_access.h"

void TagSetNumberComponent::commit()
{
    if (objectId() < 0)
        return;
    const unsigned number = value().toUInt();
    const auto object = Archive::findObject<TagSet>(Archive::ObjectId(objectId()));
    if (!object || object->userObjectId().number() == number)
        return;
    pushCommand(std::make_unique<SetTagSetUserNumberCommand>(objectId(), number));
}
