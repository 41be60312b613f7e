#include "helpers/set_location_helper.h"

#include "helpers/choose_city_helper_page.h"
#include "helpers/location_properties_helper_page.h"
#include "helpers/project_properties_commands.h"
#include "helpers/set_location_helper_menu_page.h"

#include "property_models/location_property_model.h"

SetLocationHelper::SetLocationHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent), m_engine(engine), m_model(new LocationPropertyModel(engine, this))
{
    m_model->setLocationData(LocationPropertyModel::storedLocationData());
    m_initial = m_model->locationData();

    m_menuPage = new SetLocationHelperMenuPage(this, m_model);
    m_menuPage->setButtonMask(HelperNavigation::Cancel);
    addPage(MenuPageId, m_menuPage);

    m_cityPage = new ChooseCityHelperPage(this, engine);
    m_cityPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Next |
                              HelperNavigation::Cancel);
    addPage(CityPageId, m_cityPage);

    m_locationPage = new LocationPropertiesHelperPage(this, engine, m_model);
    m_locationPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                                  HelperNavigation::Cancel);
    addPage(LocationPageId, m_locationPage);

    connect(m_menuPage, &SetLocationHelperMenuPage::activated, this,
            &SetLocationHelper::onOptionActivated);
    connect(m_cityPage, &ChooseCityHelperPage::citySelected, this,
            &SetLocationHelper::onCitySelected);
}

void SetLocationHelper::retranslate()
{
    setTitle(tr("Set the location of the project"));
    m_cityPage->setNextButtonText(tr("Custom..."));
    HelperWidget::retranslate();
}

void SetLocationHelper::onNext(HelperPageId current)
{
    if (current != CityPageId)
        return;
    // "Custom..." starts from an empty location: no coordinates and no time zone.
    m_model->setLocationData(LocationData());
    showPage(LocationPageId);
}

bool SetLocationHelper::canFinish()
{
    if (isChanged())
        pushLocationCommand(m_engine, *m_model);
    return true;
}

bool SetLocationHelper::canCancel()
{
    return !isChanged() || confirmDiscardChanges(this);
}

void SetLocationHelper::onOptionActivated(const QVariant& value)
{
    const std::optional<int> option = SetLocationHelperMenuPage::toOption(value);
    if (!option)
        return;
    if (*option == SetLocationHelperMenuPage::ChooseCity)
        showPage(CityPageId);
    else if (*option == SetLocationHelperMenuPage::EditLocation)
        showPage(LocationPageId);
}

void SetLocationHelper::onCitySelected(const LocationData& location)
{
    m_model->setLocationData(location);
    showPage(LocationPageId);
}

bool SetLocationHelper::isChanged() const
{
    return m_model->locationData() != m_initial;
}
