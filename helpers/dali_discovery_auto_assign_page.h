// Page 9 of the "Discover DALI Ballasts" wizard: the library holds one DALI ballast type; it is
// given to every discovered ballast (true), or the assignment is customised (false).
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

class DaliDiscoveryHelperEngine;

class AutoAssignDaliBallastTypesPage : public HelperMenuPage
{
    Q_OBJECT

public:
    AutoAssignDaliBallastTypesPage(QWidget* helper, DaliDiscoveryHelperEngine* engine);

    void retranslate() override;

private:
    DaliDiscoveryHelperEngine* m_engine;
};
