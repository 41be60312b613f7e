// The RDM device kinds of a discovery that need a fixture type, each with the type the library
// (or the user) gave it; a click on a kind chooses its type.
#pragma once

#include "widgets/util/helper/helper_list_page.h"

class FixtureLibrary;
class RdmFixtureTypeDelegate;
class RdmKeyMappingModel;

class RdmFixtureTypesPage : public HelperListPage
{
    Q_OBJECT

public:
    RdmFixtureTypesPage(QWidget* helper, RdmKeyMappingModel& mapping,
                        const FixtureLibrary& library);
    ~RdmFixtureTypesPage() override;

    void retranslate() override;
    void updateStyle() override;

private:
    void updateDescription();

    RdmKeyMappingModel& m_mapping;
    RdmFixtureTypeDelegate* m_delegate;
};
