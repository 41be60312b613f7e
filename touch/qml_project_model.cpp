#include "touch/qml_project_model.h"

#include "touch/models/active_skin.h"
#include "touch/models/project_model.h"
#include "touch/models/theme_manager.h"
#include "touch/qml_enum_conversions.h"

namespace Touch {
namespace V1 {

QmlProjectModel::QmlProjectModel(ProjectModel* project, ActiveSkin* skin, ThemeManager* themes,
                                 QObject* parent)
    : QObject(parent), m_project(project), m_skin(skin), m_themes(themes)
{
    connect(m_skin, &ActiveSkin::activeSkinChanged, this, &QmlProjectModel::skinIdChanged);
    connect(m_project, &ProjectModel::orientationChanged, this,
            &QmlProjectModel::orientationChanged);
    connect(m_project, &ProjectModel::graphicsQualityChanged, this,
            &QmlProjectModel::graphicsQualityChanged);
    connect(m_project, &ProjectModel::scheduleSuppressedChanged, this,
            &QmlProjectModel::scheduleSuppressedChanged);
    connect(m_project, &ProjectModel::accessCodeRequiredChanged, this,
            &QmlProjectModel::accessCodeRequiredChanged);
    connect(m_project, &ProjectModel::backlightBlackout, this, &QmlProjectModel::backlightBlackout);
    connect(m_project, &ProjectModel::controllerReconnectingChanged, this,
            &QmlProjectModel::controllerReconnectingChanged);
    connect(m_project, &ProjectModel::windowLoaded, this, &QmlProjectModel::windowLoaded);
}

QString QmlProjectModel::themeRoot() const
{
    return m_themes->resourceRoot();
}
Touch::SkinId QmlProjectModel::skinId() const
{
    return m_skin->activeSkin();
}
uint QmlProjectModel::rootSpaceId() const
{
    return m_project->rootSpaceId();
}
QString QmlProjectModel::tagsPageName() const
{
    return m_project->tagsPageName();
}
QString QmlProjectModel::spacesPageName() const
{
    return m_project->spacesPageName();
}
QString QmlProjectModel::schedulePageName() const
{
    return m_project->schedulePageName();
}
QString QmlProjectModel::tagsEventFilterName() const
{
    return m_project->tagsEventFilterName();
}
Orientation QmlProjectModel::orientation() const
{
    return toQml(m_project->orientation());
}

GraphicsQuality QmlProjectModel::graphicsQuality() const
{
    return toQml(m_project->graphicsQuality());
}

bool QmlProjectModel::accessCodeRequired() const
{
    return m_project->accessCodeRequired();
}
QString QmlProjectModel::accessCode() const
{
    return m_project->accessCode();
}
bool QmlProjectModel::accessCodeEntered() const
{
    return m_project->accessCodeEntered();
}
void QmlProjectModel::setAccessCodeEntered(bool entered)
{
    m_project->setAccessCodeEntered(entered);
}
bool QmlProjectModel::tagsAvailable() const
{
    return m_project->tagsAvailable();
}
bool QmlProjectModel::scheduleAvailable() const
{
    return m_project->scheduleAvailable();
}
bool QmlProjectModel::welcomeAvailable() const
{
    return m_project->welcomeAvailable();
}

PageTemplateType QmlProjectModel::initialProjectPage() const
{
    return toQml(m_project->initialProjectPage());
}

uint QmlProjectModel::initialSpaceId() const
{
    return m_project->initialSpaceId();
}

PageTemplateType QmlProjectModel::initialSpacePage() const
{
    return toQml(m_project->initialSpacePage());
}

uint QmlProjectModel::initialGroupId() const
{
    return m_project->initialGroupId();
}

PageTemplateType QmlProjectModel::initialGroupPage() const
{
    return toQml(m_project->initialGroupPage());
}

WelcomePageZoneMode QmlProjectModel::welcomePageZoneAMode() const
{
    return toQml(m_project->welcomePageZoneAMode());
}

WelcomePageZoneMode QmlProjectModel::welcomePageZoneBMode() const
{
    return toQml(m_project->welcomePageZoneBMode());
}

QVariant QmlProjectModel::welcomePageZoneAData() const
{
    return m_project->welcomePageZoneAData();
}
QVariant QmlProjectModel::welcomePageZoneBData() const
{
    return m_project->welcomePageZoneBData();
}
bool QmlProjectModel::scheduleSuppressed() const
{
    return m_project->scheduleSuppressed();
}

void QmlProjectModel::setScheduleSuppressed(bool suppressed)
{
    m_project->setScheduleSuppressed(suppressed);
}

bool QmlProjectModel::deviceSettingsAvailable() const
{
    return m_project->deviceSettingsAvailable();
}

bool QmlProjectModel::developerMode() const
{
    return m_project->developerMode();
}

bool QmlProjectModel::controllerReconnecting() const
{
    return m_project->controllerReconnecting();
}

bool QmlProjectModel::tagPopupEnabled() const
{
    return m_project->tagPopupEnabled();
}
bool QmlProjectModel::showIntensitySlider() const
{
    return m_project->showIntensitySlider();
}

void QmlProjectModel::showSettings()
{
    m_project->requestDeviceSettings();
}

} // namespace V1
} // namespace Touch
