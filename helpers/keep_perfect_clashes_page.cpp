#include "helpers/keep_perfect_clashes_page.h"

KeepPerfectClashesPage::KeepPerfectClashesPage(QWidget* helper) : HelperMenuPage(helper)
{
    setOptions(
        {{QString(), QString(), 1, QVariant(true)}, {QString(), QString(), 1, QVariant(false)}});
}

KeepPerfectClashesPage::~KeepPerfectClashesPage() = default;

void KeepPerfectClashesPage::retranslate()
{
    setTitle(tr("Keep perfect clashes?"));
    setDescription(tr("A perfect clash is when multiple devices of the same type are found at "
                      "the same address."));
    setOptionText(QVariant(true), tr("Yes"));
    setOptionText(QVariant(false), tr("No"));
}
