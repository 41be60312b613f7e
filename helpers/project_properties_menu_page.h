// The first page of the project-properties helper: three cards leading to the profile, locale
// and web-interface pages. Its finish button "Close" ends the helper.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

#include <QMetaType>

#include <optional>

class ProjectPropertiesMenuPage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option { Profile = 0, Locale = 1, WebInterface = 2 };
    Q_ENUM(Option)

    explicit ProjectPropertiesMenuPage(QWidget* helper);

    void retranslate() override;

    // The option a card value names: an Option or an integer converts; anything else counts as
    // 0. The result is not checked against the three options.
    static int toOption(const QVariant& value);
};
