// Says that the discovered devices could not be given addresses on the universe.
#pragma once

#include "widgets/util/helper/helper_info_page.h"

class BestFitFailedPage : public HelperInfoPage
{
    Q_OBJECT

public:
    using HelperInfoPage::HelperInfoPage;

    void retranslate() override;
};
