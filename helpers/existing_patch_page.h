// Asks whether the patch already on the discovery's universe is kept or discarded.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

class RdmDiscoveryHelperModel;

class ExistingPatchPage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option { KeepPatch = 0, DiscardPatch = 1 };
    Q_ENUM(Option)

    ExistingPatchPage(QWidget* helper, const RdmDiscoveryHelperModel& model);
    ~ExistingPatchPage() override;

    void retranslate() override;

private:
    const RdmDiscoveryHelperModel& m_model;
};

Q_DECLARE_METATYPE(ExistingPatchPage::Option)
