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
