#include "touch/models/project_model.h"

#include "touch/base/abstract_comms_interface.h"
#include "touch/base/project_data.h"

#include <algorithm>

namespace Touch {

namespace {

// One or more ASCII decimal digits and nothing else; other scripts' digits do not unlock.
bool isDecimalCode(const QString& code)
{
    return !code.isEmpty() &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

} // namespace

ProjectModel::ProjectModel(QObject* parent) : QObject(parent)
{
    connect(&m_scheduleSuppressed, &ValueChangeEmitter::valueChanged, this,
            &ProjectModel::onScheduleSuppressedShown);
    // A dark screen asks for the code again when it wakes.
    connect(this, &ProjectModel::backlightBlackout, this, [this] { m_enteredAccessCode.clear(); });
}

ProjectModel::~ProjectModel() = default;

void ProjectModel::loadProject(const ProjectData& data)
{
    m_rootSpaceId = data.rootSpace;
    if (!data.pageSets.empty()) {
        const PageSet& pages = data.pageSets.front();
        m_projectPages = pages.projectPages;
        m_defaultPage = pages.defaultPage;
        m_zoneA = pages.welcomePageSettings.zoneA;
        m_zoneB = pages.welcomePageSettings.zoneB;
    }
    m_accessCode = data.accessCode;
    m_accessCodeEnabled = data.accessCodeRequired;
    m_settingsShortcutVisible = data.settingsShortcutVisible;
    m_pageNames.clear();
    for (const auto& [type, name] : data.pageNames)
        m_pageNames[PageTemplateType(type)] = name;
    m_tagSetDisplayMode = data.tagSetDisplayMode;
    // A load that asks for no code, or for another one, forgets the code entered before: the
    // requirement switched on again, or the old code given back, asks for it again.
    if (!accessCodeRequired() || m_enteredAccessCode != m_accessCode)
        m_enteredAccessCode.clear();
}

void ProjectModel::clear()
{
    m_rootSpaceId = noId;
    m_projectPages.clear();
    m_defaultPage = PageIdentifier();
    m_accessCode.clear();
    m_accessCodeEnabled = false;
    m_settingsShortcutVisible = false;
    m_pageNames.clear();
    m_zoneA = WelcomePageZoneSettings();
    m_zoneB = WelcomePageZoneSettings();
    m_tagSetDisplayMode = TagSetDisplayMode::Popover;
}

void ProjectModel::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    if (m_comms)
        m_comms->disconnect(this);
    m_comms = std::move(comms);
    if (!m_comms)
        return;
    connect(m_comms.get(), &AbstractCommsInterface::scheduleSuppressedChanged, this,
            [this](bool suppressed) { m_scheduleSuppressed.setRemoteValue(suppressed); });
}

QString ProjectModel::customPageName(PageTemplateType type, bool emptyAllowed,
                                     const QString& fallback) const
{
    const auto found = m_pageNames.find(type);
    if (found == m_pageNames.end() || (!emptyAllowed && found->second.isEmpty()))
        return fallback;
    return found->second;
}

QString ProjectModel::tagsPageName() const
{
    return customPageName(PageTemplateType::Tags, false, tr("Tags"));
}

QString ProjectModel::spacesPageName() const
{
    return customPageName(PageTemplateType::Spaces, false, tr("Spaces"));
}

QString ProjectModel::schedulePageName() const
{
    return customPageName(PageTemplateType::Schedule, true, tr("Schedule"));
}

QString ProjectModel::tagsEventFilterName() const
{
    return tr("Tags");
}

bool ProjectModel::hasProjectPage(PageTemplateType type) const
{
    return std::any_of(m_projectPages.begin(), m_projectPages.end(),
                       [type](const PageTemplateEntry& entry) { return entry.type == type; });
}

bool ProjectModel::tagsAvailable() const
{
    return hasProjectPage(PageTemplateType::Tags);
}

bool ProjectModel::scheduleAvailable() const
{
    return hasProjectPage(PageTemplateType::Schedule);
}

bool ProjectModel::welcomeAvailable() const
{
    return hasProjectPage(PageTemplateType::Welcome);
}

bool ProjectModel::accessCodeRequired() const
{
    return m_accessCodeEnforced && m_accessCodeEnabled && isDecimalCode(m_accessCode);
}

PageTemplateType ProjectModel::initialProjectPage() const
{
    if (m_defaultPage.isSpaceFixturePage())
        return PageTemplateType::Spaces;
    if (m_defaultPage.isGroupFixturePage())
        return PageTemplateType::Groups;
    return m_defaultPage.type;
}

SpaceId ProjectModel::initialSpaceId() const
{
    return m_defaultPage.spaceId();
}

PageTemplateType ProjectModel::initialSpacePage() const
{
    return m_defaultPage.isSpaceFixturePage() ? m_defaultPage.type : PageTemplateType::Invalid;
}

GroupId ProjectModel::initialGroupId() const
{
    return m_defaultPage.groupId();
}

PageTemplateType ProjectModel::initialGroupPage() const
{
    return m_defaultPage.isGroupFixturePage() ? m_defaultPage.type : PageTemplateType::Invalid;
}

bool ProjectModel::deviceSettingsAvailable() const
{
    switch (m_deviceSettingsMode) {
    case 1:
        return m_settingsShortcutVisible;
    case 2:
        return true;
    default:
        return false;
    }
}

bool ProjectModel::showIntensitySlider() const
{
    return m_comms && m_comms->isAvailable();
}

void ProjectModel::setOrientation(Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    emit orientationChanged();
}

void ProjectModel::setGraphicsQuality(GraphicsQuality quality)
{
    if (quality == m_graphicsQuality)
        return;
    m_graphicsQuality = quality;
    emit graphicsQualityChanged();
}

bool ProjectModel::accessCodeEntered() const
{
    return accessCodeRequired() && m_enteredAccessCode == m_accessCode;
}

void ProjectModel::setAccessCodeEntered(bool entered)
{
    if (entered && accessCodeRequired())
        m_enteredAccessCode = m_accessCode;
    else
        m_enteredAccessCode.clear();
}

void ProjectModel::setAccessCodeEnforced(bool enforced)
{
    if (enforced == m_accessCodeEnforced)
        return;
    m_accessCodeEnforced = enforced;
    m_enteredAccessCode.clear();
    emit accessCodeRequiredChanged(accessCodeRequired());
}

void ProjectModel::setControllerReconnecting(bool reconnecting)
{
    if (reconnecting == m_controllerReconnecting)
        return;
    m_controllerReconnecting = reconnecting;
    emit controllerReconnectingChanged(reconnecting);
}

void ProjectModel::setScheduleSuppressed(bool suppressed)
{
    m_scheduleSuppressed.setValue(suppressed);
}

void ProjectModel::onScheduleSuppressedShown()
{
    const bool shown = m_scheduleSuppressed.value();
    // A controller report is shown equal to the last report and so is never sent back.
    if (shown != m_scheduleSuppressed.remoteValue() && m_comms)
        m_comms->setScheduleSuppressed(shown);
    emit scheduleSuppressedChanged(shown);
}

void ProjectModel::requestDeviceSettings()
{
    emit showDeviceSettings();
}

void ProjectModel::notifyWindowLoaded()
{
    emit windowLoaded();
}

} // namespace Touch
