#include "helpers/configure_tags/components/tag_set_name_component.h"

#include "commands/set_property_command.h"

#include "model/tag_set.h"

#include "archive/object_access.h"

#include <QCoreApplication>

void TagSetNameComponent::commit()
{
    if (objectId() < 0)
        return;
    const QString text = value().toString();
    const auto object = Archive::findObject<TagSet>(Archive::ObjectId(objectId()));
    if (!object || object->getUserName() == text)
        return;
    pushCommand(std::make_unique<SetPropertyCommand<TagSet, QString, const QString&>>(
        objectId(), text, &TagSet::getUserName,
        QCoreApplication::translate("TagSetNameComponent", "Set tags name"), &TagSet::setUserName,
        false));
}
