#include "project/fixup_services.h"

#include "zelkor_core/app/app_user_interface.h"

FixupServices::FixupServices(AppUserInterface* userInterface) : m_userInterface(userInterface) {}

FixupServices::~FixupServices() = default;

void FixupServices::warnUnsupportedFixtureTypes()
{
    if (m_userInterface != nullptr)
        m_userInterface->showMessage(AppUserInterface::Critical, unsupportedFixtureTypesTitle(),
                                     unsupportedFixtureTypesText(), QString());
}

QString FixupServices::unsupportedFixtureTypesTitle()
{
    return tr("Unsupported fixture types");
}

QString FixupServices::unsupportedFixtureTypesText()
{
    return tr("This project contains fixture types that have changed during beta testing and may "
              "now not work correctly.\nPlease contact support if you need to continue using this "
              "project.");
}

void FixupServices::reportDroppedLegacyData(const QStringList& items)
{
    if (m_userInterface != nullptr && !items.isEmpty())
        m_userInterface->showMessage(AppUserInterface::Warning, droppedLegacyDataTitle(),
                                     droppedLegacyDataText(), items.join(QLatin1Char('\n')));
}

QString FixupServices::droppedLegacyDataTitle()
{
    return tr("Older project data left out");
}

QString FixupServices::droppedLegacyDataText()
{
    return tr("This project was saved by an older version. This version has no place for some of "
              "its data, which was left out:");
}
