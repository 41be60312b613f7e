#include "helpers/dali_discovery_overwrite_page.h"

ConfirmDaliPatchOverwritePage::ConfirmDaliPatchOverwritePage(QWidget* helper)
    : HelperMenuPage(helper)
{
    qRegisterMetaType<ConfirmDaliPatchOverwritePage::Option>(
        "ConfirmDaliPatchOverwritePage::Option");
    setOptions({{QString(), QString(), 1, QVariant::fromValue(DiscardAll)},
                {QString(), QString(), 1, QVariant::fromValue(KeepNonClashing)}});
}

void ConfirmDaliPatchOverwritePage::retranslate()
{
    setTitle(tr("There is existing DALI patch."));
    setDescription(tr("Which of the patch do you want to keep?"));
    setOptionText(QVariant::fromValue(DiscardAll), tr("Discard all patch"));
    setOptionText(QVariant::fromValue(KeepNonClashing), tr("Keep non-clashing patch"));
}
