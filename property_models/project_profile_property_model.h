// An editable copy of the project's profile (name, author, notes) for the pages that describe a
// project, and, owned by the engine, the mirror of the open project's stored profile. Setting a
// property changes only the copy; the owner commits the whole record with one undo command.
#pragma once

#include "model/project_profile.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <memory>

class ArchiveCommand;

class ProjectProfilePropertyModel : public AbstractPropertyModel
{
public:
    enum Property { Name = 0, Author = 1, Notes = 2 };

    explicit ProjectProfilePropertyModel(QObject* parent = nullptr);

    const ProjectProfile& profile() const { return m_profile; }
    // Stores each string that differs (name, author, notes) and emits for its id.
    void setProfile(const ProjectProfile& profile);
    // Each stores one string and emits when it differs; true when it changed.
    bool setName(const QString& name);
    bool setAuthor(const QString& author);
    bool setNotes(const QString& notes);

    // The profile of the project properties of a database; the default profile when the
    // project has no properties object (an old project).
    static ProjectProfile storedProfile(int dbId = 0);
    // Loads the stored profile of the default database.
    void loadFromProject();
    // "Set Project Profile" on the project properties object with the held profile, not mergeable;
    // it changes nothing (and the undo manager refuses it) when the stored profile equals the held
    // one or the project has no properties object.
    std::unique_ptr<ArchiveCommand> makeCommitCommand() const;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    std::vector<int> propertyIds() const override;

private:
    bool setField(QString ProjectProfile::*field, int propertyId, const QString& text);

    ProjectProfile m_profile;
};
