// The guided dialog that sets the project's location: a menu offers the built-in city list or a
// location entered by hand; both roads end on the location page, whose Finish stores the
// location as one "Set Location" undo step. Cancel asks before it discards a changed location.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include "scheduling/location_data.h"

class ChooseCityHelperPage;
class LocationPropertiesHelperPage;
class LocationPropertyModel;
class SetLocationHelperMenuPage;
class TovikAppEngine;

class SetLocationHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageIds { MenuPageId = 0, CityPageId = 1, LocationPageId = 2 };

    SetLocationHelper(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void onNext(HelperPageId current) override;
    bool canFinish() override;
    bool canCancel() override;

    LocationPropertyModel* model() const { return m_model; }
    SetLocationHelperMenuPage* menuPage() const { return m_menuPage; }
    ChooseCityHelperPage* cityPage() const { return m_cityPage; }
    LocationPropertiesHelperPage* locationPage() const { return m_locationPage; }

private:
    void onOptionActivated(const QVariant& value);
    void onCitySelected(const LocationData& location);
    bool isChanged() const;

    TovikAppEngine& m_engine;
    LocationPropertyModel* m_model;
    // The stored location as the model holds it (its daylight-saving rules looked up by name),
    // the baseline against which edits are told apart.
    LocationData m_initial;
    SetLocationHelperMenuPage* m_menuPage;
    ChooseCityHelperPage* m_cityPage;
    LocationPropertiesHelperPage* m_locationPage;
};
