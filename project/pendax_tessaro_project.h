// The project document of this application, one per open project: PendaxEditorProject made
// for product kind 2 and the running edition's flavour code, which clears the cached database
// and certificate of a working folder before a project file is expanded into it again.
#pragma once

#include "project/pendax_editor_project.h"

class FlavourDefinition;

class PendaxTessaroProject : public PendaxEditorProject
{
public:
    // The product kind of this application's projects.
    static constexpr std::uint8_t productKind = 2;

    // The flavour is not owned; it outlives every project.
    PendaxTessaroProject(const FlavourDefinition& flavour, bool keepFolder);
    ~PendaxTessaroProject() override;

    // Removes "archive.quib", then "custom_certificate"; 1 with the error when that fails.
    int prepareExistingFolder(const QString& folderPath, QString& errorText) override;

    const FlavourDefinition& flavour() const { return m_flavour; }

private:
    const FlavourDefinition& m_flavour;
};
