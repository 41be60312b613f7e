#include "helpers/dali_discovery_auto_assign_page.h"

#include "helpers/dali_discovery_helper_engine.h"

AutoAssignDaliBallastTypesPage::AutoAssignDaliBallastTypesPage(QWidget* helper,
                                                               DaliDiscoveryHelperEngine* engine)
    : HelperMenuPage(helper), m_engine(engine)
{
    setOptions(
        {{QString(), QString(), 1, QVariant(true)}, {QString(), QString(), 1, QVariant(false)}});
}

void AutoAssignDaliBallastTypesPage::retranslate()
{
    const QString name = m_engine->singleBallastTypeName();
    setTitle(tr("There is only one available DALI ballast type."));
    setDescription(tr("Do you want to assign %1 to all of the discovered ballasts?").arg(name));
    setOption(QVariant(true), tr("Assign %1 to all discovered ballasts").arg(name),
              tr("All non-clashing discovered ballasts will be added to the patch."));
    setOption(QVariant(false), tr("Customise the type assignment"),
              tr("You can also optionally leave some discovered ballasts unpatched."));
}
