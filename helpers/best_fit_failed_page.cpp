#include "helpers/best_fit_failed_page.h"

void BestFitFailedPage::retranslate()
{
    setTitle(tr("Failed to address the devices"));
    setDescription(
        tr("It was not possible to address the discovered devices within the available space."));
}
