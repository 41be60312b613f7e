#include "helpers/configure_tags/components/tag_name_component.h"

#include "commands/set_property_command.h"

#include "model/tag.h"

#include "archive/object_access.h"

#include <QCoreApplication>

void TagNameComponent::commit()
{
    if (objectId() < 0)
        return;
    const QString text = value().toString();
    const auto object = Archive::findObject<Tag>(Archive::ObjectId(objectId()));
    if (!object || object->getUserName() == text)
        return;
    pushCommand(std::make_unique<SetPropertyCommand<Tag, QString, const QString&>>(
        objectId(), text, &Tag::getUserName,
        QCoreApplication::translate("TagNameComponent", "Set tag name"), &Tag::setUserName, false));
}
