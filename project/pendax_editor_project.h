// The project document of the editing applications: on top of PendaxBaseProject it dates each
// working folder by its database marker, hands a fresh collector of legacy data to the database
// open of a project file, and keeps the rebuild requests that the application engine gathers
// after loading until activation takes them.
#pragma once

#include "project/pendax_base_project.h"

#include "model/programming/timeline_builder_operations.h"

#include <cstdint>
#include <map>
#include <memory>

class LegacyStreamedData;

class PendaxEditorProject : public PendaxBaseProject
{
public:
    // The rebuild requests that a loaded project's timelines need, gathered by the application
    // engine after the load and handed to the frame-array build at activation.
    struct InitialisationData
    {
        // Timeline id -> its rebuild requests.
        std::map<std::uint32_t, TimelineBuilder::Operations> timelineRebuilds;
        // Controller index -> its rebuild requests.
        std::map<std::uint32_t, TimelineBuilder::Operations> controllerRebuilds;
    };

    PendaxEditorProject(std::uint8_t productKind, std::uint8_t editionCode, bool keepFolder);
    // Releases the legacy data and the initialisation data.
    ~PendaxEditorProject() override;

    // The last-modified time of the folder's "archive.quib/.pendax_project"; null without it.
    QDateTime folderTime(const QString& folderPath) const override;
    // Opening a file: a new empty collector replaces the held one and goes into the options'
    // stream context. Creating a project leaves both alone.
    void prepareDatabaseSpec(Archive::DatabaseOpenOptions& options, bool newProject) override;

    const std::shared_ptr<LegacyStreamedData>& legacyData() const { return m_legacyData; }

    // Replaces (and destroys) the held record.
    void setInitialisationData(std::unique_ptr<InitialisationData> data);
    // Gives the held record away; none is left.
    std::unique_ptr<InitialisationData> takeInitialisationData();

private:
    std::unique_ptr<InitialisationData> m_initialisationData;
    std::shared_ptr<LegacyStreamedData> m_legacyData;
};
