// The menu of the two ways to add KiNET outputs: power supplies found on the network, or a
// number of one type from the built-in power-supply library. Choosing a card emits activated
// with its Option.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

class CreateKinetOutputsPage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option { FromLibrary = 0, FromNetwork = 1 };
    Q_ENUM(Option)

    explicit CreateKinetOutputsPage(QWidget* helper);

    void retranslate() override;

    // The option a card's value carries; false when it carries none.
    static bool optionOf(const QVariant& value, Option* option);
};
