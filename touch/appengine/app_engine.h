// Runs one touch station's interface in its host's QML engine: builds the touch models from the
// station's project data, publishes them to the station's theme and loads the theme's window
// into the host's container item; the theme's commands leave through the comms channel. The
// host (the station window) makes one per shown station and talks to nothing below it.
#pragma once

#include "touch/base/project_data.h"
#include "touch/base/project_data_package.h"
#include "touch/context/qml_interface_version_set.h"
#include "touch/context/theme_context_data.h"

#include "model/interface/touch_types.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class QQmlContext;
class QQmlEngine;
class QQuickItem;

namespace Touch {

class AbstractCommsInterface;
class ProjectManager;
class SceneObjectModel;
class ScheduleCommsInterface;
class ScheduleViewCoordinator;
class ThemeLibrary;
struct ThemeContextInputs;

class AppEngine : public QObject
{
    Q_OBJECT

public:
    // The library must outlive the engine; the QML engine too.
    AppEngine(QQmlEngine& engine, const ThemeLibrary* themes, QObject* parent = nullptr);
    ~AppEngine() override;

    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms,
                           std::shared_ptr<ScheduleCommsInterface> scheduleComms);
    // The item of the host's shell that receives the theme window ("contentContainer").
    void setContentContainer(QQuickItem* container) { m_container = container; }

    // Replaces what is loaded with the package's project and shows its theme; true when the
    // theme window is up. The same non-null raw bytes as last time only refresh live state.
    bool loadProjectData(ProjectDataPackage& package, const QByteArray& raw);
    void unloadProject();
    bool isProjectLoaded() const { return bool(m_themeContext); }
    void refreshSchedule();
    SceneObjectModel* sceneObjectModel() const;
    void updateTags(const std::vector<TagSetEntry>& tagSets, const IdBits& visibleTagSets);

    // The theme's orientation unless it leaves it open; unloaded, the request is returned.
    Orientation setOrientation(Orientation requested);
    void setGraphicsQuality(GraphicsQuality quality);
    void setDeviceSettingsMode(int mode);
    void setSystemClockVisible(bool visible);
    void setAccessCodeEnabled(bool enabled);
    void setControllerReconnecting(bool reconnecting);

    // The supported theme interface versions; tests empty it to see loads refused.
    QmlInterfaceVersionSet& interfaceVersions() { return m_interfaceVersions; }
    QQuickItem* themeWindow() const { return m_themeWindow; }
    ProjectManager& projectManager() const { return *m_projectManager; }

signals:
    void showDeviceSettings();
    void backlightBlackout();
    void qmlComponentCacheCleared();

private:
    bool loadThemeWindow(QQmlContext* context);
    void tearDown();
    void connectScenes();

    QQmlEngine& m_engine;
    QQuickItem* m_container = nullptr;
    QQuickItem* m_themeWindow = nullptr;
    std::shared_ptr<AbstractCommsInterface> m_comms;
    std::unique_ptr<ProjectManager> m_projectManager;
    std::unique_ptr<ScheduleViewCoordinator> m_scheduleCoordinator;
    QmlInterfaceVersionSet m_interfaceVersions;
    std::unique_ptr<ThemeContextInputs> m_contextSources;
    std::unique_ptr<ThemeContextData> m_themeContext;
};

} // namespace Touch
