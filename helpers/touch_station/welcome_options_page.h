// "Choose options for the Welcome page": what the Welcome page's zones A and B show. The zone
// settings go to the coordinator's current page set.
#pragma once

#include "widgets/util/helper/helper_page.h"

class PageModelCoordinator;
class QLabel;
class TouchStationPropertyModel;
class TovikAppEngine;
class TovikHeaderLabel;
class WelcomeZoneEditWidget;

class WelcomeOptionsPage : public HelperPage
{
    Q_OBJECT
public:
    WelcomeOptionsPage(QWidget* helper, PageModelCoordinator* coordinator,
                       TouchStationPropertyModel* propertyModel, TovikAppEngine& engine);

    WelcomeZoneEditWidget* zoneAEditor() const { return m_zoneAEditor; }
    WelcomeZoneEditWidget* zoneBEditor() const { return m_zoneBEditor; }
    void retranslate() override;
    void enter() override;

private:
    void onZoneChanged(WelcomeZoneEditWidget* editor, bool zoneA);

    PageModelCoordinator* m_coordinator;
    TouchStationPropertyModel* m_propertyModel;
    TovikAppEngine& m_engine;
    TovikHeaderLabel* m_header;
    QLabel* m_zoneALabel;
    QLabel* m_zoneBLabel;
    WelcomeZoneEditWidget* m_zoneAEditor;
    WelcomeZoneEditWidget* m_zoneBEditor;
};
