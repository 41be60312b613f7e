// "Choose your device's settings": the access code, the settings shortcut and the page the
// stations open on. The access code and shortcut sections show only for touch panels (model
// class 0) when all stations agree on it.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QVariant>

class InformationPopupButton;
class PageModelCoordinator;
class QLabel;
class SelectDefaultPageWidget;
class SwitchControl;
class TouchStationAccessCodeWidget;
class TouchStationPropertyModel;
class TovikTitleLabel;

// The station model class a property value carries: the number it holds or converts to, else 0.
unsigned int stationModelClassFromVariant(const QVariant& value);

class StationSettingsPage : public HelperPage
{
    Q_OBJECT
public:
    StationSettingsPage(QWidget* helper, TouchStationPropertyModel* propertyModel,
                        PageModelCoordinator* coordinator);

    TouchStationAccessCodeWidget* accessCodeWidget() const { return m_accessCodeWidget; }
    SelectDefaultPageWidget* defaultPageSelector() const { return m_defaultPageSelector; }
    SwitchControl* shortcutSwitch() const { return m_shortcutSwitch; }
    QWidget* accessCodeSection() const { return m_accessCodeSection; }
    QWidget* shortcutSection() const { return m_shortcutSection; }

    void retranslate() override;
    bool isValid() const override;
    void enter() override;

private:
    void onValueChanged(int propertyId);
    void updateSections();
    void updateShortcut();

    TouchStationPropertyModel* m_propertyModel;
    TovikTitleLabel* m_titleLabel;
    TouchStationAccessCodeWidget* m_accessCodeWidget;
    SelectDefaultPageWidget* m_defaultPageSelector;
    QLabel* m_shortcutLabel;
    InformationPopupButton* m_shortcutInfo;
    SwitchControl* m_shortcutSwitch;
    QWidget* m_accessCodeSection;
    QWidget* m_shortcutSection;
};
