// The station-wide settings a touch theme reads before it shows any object: the project pages
// and their titles, the start page, the Welcome zones, the access-code lock, the tag-set
// presentation, and host state (orientation, graphics quality, device settings, schedule
// suppression). The touch runtime fills it from each project data record and hands it the
// comms channel; everything arrives as plain values.
#pragma once

#include "touch/base/remote_value.h"
#include "touch/base/touch_ids.h"

#include "model/interface/page_identifier.h"
#include "model/interface/page_template_entry.h"
#include "model/interface/touch_types.h"
#include "model/interface/welcome_page_zone_settings.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace Touch {

class AbstractCommsInterface;
struct ProjectData;

class ProjectModel : public QObject
{
    Q_OBJECT

public:
    explicit ProjectModel(QObject* parent = nullptr);
    ~ProjectModel() override;

    // Copies the settings of the record; without a page set the pages, the start page and the
    // zones keep their values. Emits nothing.
    void loadProject(const ProjectData& data);
    // Every project setting back to its initial value; host state stays. Emits nothing.
    void clear();
    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);

    SpaceId rootSpaceId() const { return m_rootSpaceId; }
    QString tagsPageName() const;
    QString spacesPageName() const;
    QString schedulePageName() const;
    QString tagsEventFilterName() const;

    bool hasProjectPage(PageTemplateType type) const;
    bool tagsAvailable() const;
    bool scheduleAvailable() const;
    bool welcomeAvailable() const;

    QString accessCode() const { return m_accessCode; }
    // Enforced, enabled, and a code of ASCII decimal digits only.
    bool accessCodeRequired() const;
    // Whether the code was entered on this station since its screen last went dark or the
    // requirement last changed: a reload of the project (the same code) keeps it, so the
    // station stays open; another code asks for that one.
    bool accessCodeEntered() const;
    void setAccessCodeEntered(bool entered);

    PageTemplateType initialProjectPage() const;
    SpaceId initialSpaceId() const;
    PageTemplateType initialSpacePage() const;
    GroupId initialGroupId() const;
    PageTemplateType initialGroupPage() const;

    WelcomePageZoneMode welcomePageZoneAMode() const { return m_zoneA.mode; }
    WelcomePageZoneMode welcomePageZoneBMode() const { return m_zoneB.mode; }
    const QVariant& welcomePageZoneAData() const { return m_zoneA.value; }
    const QVariant& welcomePageZoneBData() const { return m_zoneB.value; }

    bool tagPopupEnabled() const { return m_tagSetDisplayMode == TagSetDisplayMode::Popover; }
    bool deviceSettingsAvailable() const;
    // False without a channel, else whether the channel can carry commands.
    bool showIntensitySlider() const;
    bool developerMode() const { return false; }

    Orientation orientation() const { return m_orientation; }
    GraphicsQuality graphicsQuality() const { return m_graphicsQuality; }
    bool controllerReconnecting() const { return m_controllerReconnecting; }
    bool scheduleSuppressed() const { return m_scheduleSuppressed.value(); }
    bool accessCodeEnforced() const { return m_accessCodeEnforced; }

    void setOrientation(Orientation orientation);
    void setGraphicsQuality(GraphicsQuality quality);
    void setDeviceSettingsMode(int mode) { m_deviceSettingsMode = mode; }
    void setAccessCodeEnforced(bool enforced);
    void setControllerReconnecting(bool reconnecting);
    // The local change from the theme: shown at once, reports held off for a second.
    void setScheduleSuppressed(bool suppressed);

    void requestDeviceSettings();
    void notifyWindowLoaded();

signals:
    void orientationChanged();
    void graphicsQualityChanged();
    void backlightBlackout();
    void showDeviceSettings();
    void scheduleSuppressedChanged(bool suppressed);
    void accessCodeRequiredChanged(bool required);
    void controllerReconnectingChanged(bool reconnecting);
    void windowLoaded();

private:
    QString customPageName(PageTemplateType type, bool emptyAllowed, const QString& fallback) const;
    void onScheduleSuppressedShown();

    // Project settings.
    SpaceId m_rootSpaceId = noId;
    std::vector<PageTemplateEntry> m_projectPages;
    PageIdentifier m_defaultPage;
    QString m_accessCode;
    bool m_accessCodeEnabled = false;
    bool m_settingsShortcutVisible = false;
    std::map<PageTemplateType, QString> m_pageNames;
    WelcomePageZoneSettings m_zoneA;
    WelcomePageZoneSettings m_zoneB;
    TagSetDisplayMode m_tagSetDisplayMode = TagSetDisplayMode::Popover;

    // Host state.
    Orientation m_orientation = Orientation::Landscape;
    GraphicsQuality m_graphicsQuality = GraphicsQuality::High;
    int m_deviceSettingsMode = 0;
    bool m_accessCodeEnforced = true;
    QString m_enteredAccessCode;
    bool m_controllerReconnecting = false;
    RemoteValue<bool> m_scheduleSuppressed{false};
    std::shared_ptr<AbstractCommsInterface> m_comms;
};

} // namespace Touch
