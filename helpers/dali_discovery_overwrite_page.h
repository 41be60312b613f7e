// Page 8 of the "Discover DALI Ballasts" wizard: the DALI universe already holds patch; all of
// it is discarded, or the part at addresses without a discovered ballast is kept.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

#include <QMetaType>

class ConfirmDaliPatchOverwritePage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option { DiscardAll = 0, KeepNonClashing = 1 };

    explicit ConfirmDaliPatchOverwritePage(QWidget* helper);

    void retranslate() override;
};

Q_DECLARE_METATYPE(ConfirmDaliPatchOverwritePage::Option)
