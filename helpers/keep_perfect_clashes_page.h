// Asks whether devices of one type found at one address stay together as one fixture.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

class KeepPerfectClashesPage : public HelperMenuPage
{
    Q_OBJECT

public:
    explicit KeepPerfectClashesPage(QWidget* helper);
    ~KeepPerfectClashesPage() override;

    void retranslate() override;
};
