#include "helpers/existing_patch_page.h"

#include "helpers/rdm_discovery_helper_model.h"

#include "output/universe_display_texts.h"

ExistingPatchPage::ExistingPatchPage(QWidget* helper, const RdmDiscoveryHelperModel& model)
    : HelperMenuPage(helper), m_model(model)
{
    qRegisterMetaType<ExistingPatchPage::Option>("ExistingPatchPage::Option");
    setOptions({{QString(), QString(), 1, QVariant::fromValue(KeepPatch)},
                {QString(), QString(), 1, QVariant::fromValue(DiscardPatch)}});
}

ExistingPatchPage::~ExistingPatchPage() = default;

void ExistingPatchPage::retranslate()
{
    setTitle(tr("There is existing patch on %1.")
                 .arg(universeDescription(m_model.universeAddress(), false, 6)));
    setDescription(tr("Do you want to keep the patch?"));
    setOptionText(QVariant::fromValue(KeepPatch), tr("Keep patch"));
    setOptionText(QVariant::fromValue(DiscardPatch), tr("Discard patch"));
}
