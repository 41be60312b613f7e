#include "helpers/set_location_helper_menu_page.h"

#include "property_models/location_property_model.h"

SetLocationHelperMenuPage::SetLocationHelperMenuPage(QWidget* helper, LocationPropertyModel* model)
    : HelperMenuPage(helper), m_model(model)
{
    qRegisterMetaType<Option>("SetLocationHelperMenuPage::Option");
    Entry city;
    city.style = 1;
    city.value = QVariant::fromValue(ChooseCity);
    Entry location;
    location.style = 1;
    location.value = QVariant::fromValue(EditLocation);
    setOptions({city, location});
    connect(m_model, &AbstractPropertyModel::valueChanged, this,
            [this] { refreshLocationOption(); });
}

void SetLocationHelperMenuPage::retranslate()
{
    setTitle(tr("Select a location"));
    setDescription(tr("The location is used to calculate sunrise, sunset and daylight savings."));
    setOptionText(QVariant::fromValue(ChooseCity), tr("Choose a city"));
    refreshLocationOption();
}

std::optional<int> SetLocationHelperMenuPage::toOption(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<Option>())
        return int(value.value<Option>());
    bool ok = false;
    const int option = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return option;
}

void SetLocationHelperMenuPage::refreshLocationOption()
{
    const QVariant value = QVariant::fromValue(EditLocation);
    if (m_model->locationData().latitude.hemisphere == GeoCoord::NotSet) {
        setOptionText(value, tr("Enter a custom location"));
        setOptionDescription(value, QString());
    } else {
        setOptionText(value, tr("Edit location"));
        setOptionDescription(value, m_model->value(LocationPropertyModel::Summary).toString());
    }
}
