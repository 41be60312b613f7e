#include "property_models/project_profile_property_model.h"

#include "commands/set_property_command.h"

#include "model/project_properties.h"

#include "archive/object_access.h"

ProjectProfilePropertyModel::ProjectProfilePropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
}

void ProjectProfilePropertyModel::setProfile(const ProjectProfile& profile)
{
    setName(profile.userName);
    setAuthor(profile.author);
    setNotes(profile.notes);
}

bool ProjectProfilePropertyModel::setName(const QString& name)
{
    return setField(&ProjectProfile::userName, Name, name);
}

bool ProjectProfilePropertyModel::setAuthor(const QString& author)
{
    return setField(&ProjectProfile::author, Author, author);
}

bool ProjectProfilePropertyModel::setNotes(const QString& notes)
{
    return setField(&ProjectProfile::notes, Notes, notes);
}

bool ProjectProfilePropertyModel::setField(QString ProjectProfile::*field, int propertyId,
                                           const QString& text)
{
    if (m_profile.*field == text)
        return false;
    m_profile.*field = text;
    emitValueChanged(propertyId);
    return true;
}

ProjectProfile ProjectProfilePropertyModel::storedProfile(int dbId)
{
    const auto properties =
        Archive::findObject<ProjectProperties>(ProjectProperties::singletonId, dbId);
    return properties ? properties->getProjectProfile() : ProjectProfile();
}

void ProjectProfilePropertyModel::loadFromProject()
{
    setProfile(storedProfile());
}

QVariant ProjectProfilePropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case Name:
        return m_profile.userName;
    case Author:
        return m_profile.author;
    case Notes:
        return m_profile.notes;
    default:
        return QVariant();
    }
}

bool ProjectProfilePropertyModel::setValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Name:
        return setName(value.toString());
    case Author:
        return setAuthor(value.toString());
    case Notes:
        return setNotes(value.toString());
    default:
        return false;
    }
}

std::vector<int> ProjectProfilePropertyModel::propertyIds() const
{
    return {Name, Author, Notes};
}

std::unique_ptr<ArchiveCommand> ProjectProfilePropertyModel::makeCommitCommand() const
{
    return std::make_unique<
        SetPropertyCommand<ProjectProperties, ProjectProfile, const ProjectProfile&>>(
        ProjectProperties::singletonId, m_profile, &ProjectProperties::getProjectProfile,
        QObject::tr("Set Project Profile"), &ProjectProperties::setProfile, false);
}
