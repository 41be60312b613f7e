// The first page of the location helpers: choose a city from the built-in list, or enter the
// location by hand (or edit the one held). The second card follows the location being edited:
// "Enter a custom location" while no latitude is set, else "Edit location" over the summary.
// The set-location helper and the new-project helper both show it.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

#include <QMetaType>

#include <optional>

class LocationPropertyModel;

class SetLocationHelperMenuPage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option { ChooseCity = 0, EditLocation = 1 };
    Q_ENUM(Option)

    SetLocationHelperMenuPage(QWidget* helper, LocationPropertyModel* model);

    void retranslate() override;

    // The option a card value names: an Option or an integer converts; nothing otherwise. The
    // result is not checked against the two options.
    static std::optional<int> toOption(const QVariant& value);

private:
    void refreshLocationOption();

    LocationPropertyModel* m_model;
};
