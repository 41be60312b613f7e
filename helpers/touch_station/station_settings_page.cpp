#include "helpers/touch_station/station_settings_page.h"

#include "helpers/touch_station/select_default_page_widget.h"
#include "helpers/touch_station/touch_station_access_code_widget.h"

#include "property_models/touch_station_property_model.h"

#include "widgets/information_popup_button.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_title_label.h"

#include "model/station_model_class.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

unsigned int stationModelClassFromVariant(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<StationModelClass>())
        return 0;
    bool ok = false;
    const unsigned int number = value.toUInt(&ok);
    return ok ? number : 0;
}

StationSettingsPage::StationSettingsPage(QWidget* helper, TouchStationPropertyModel* propertyModel,
                                         PageModelCoordinator* coordinator)
    : HelperPage(helper), m_propertyModel(propertyModel), m_titleLabel(new TovikTitleLabel(this)),
      m_accessCodeWidget(new TouchStationAccessCodeWidget),
      m_defaultPageSelector(new SelectDefaultPageWidget(coordinator, this)),
      m_shortcutLabel(new QLabel), m_shortcutInfo(new InformationPopupButton),
      m_shortcutSwitch(new SwitchControl), m_accessCodeSection(new QWidget(this)),
      m_shortcutSection(new QWidget(this))
{
    m_accessCodeWidget->setModel(propertyModel);
    auto* accessLayout = new QVBoxLayout(m_accessCodeSection);
    accessLayout->setContentsMargins(0, 0, 0, 0);
    accessLayout->addWidget(m_accessCodeWidget);
    accessLayout->addItem(createHelperSpacer());
    auto* shortcutLayout = new QVBoxLayout(m_shortcutSection);
    shortcutLayout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(m_shortcutLabel);
    row->addWidget(m_shortcutInfo);
    row->addStretch(1);
    shortcutLayout->addLayout(row);
    shortcutLayout->addWidget(m_shortcutSwitch);
    shortcutLayout->addItem(createHelperSpacer());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_accessCodeSection);
    layout->addWidget(m_shortcutSection);
    layout->addWidget(m_defaultPageSelector);
    layout->addStretch(1);

    m_shortcutSwitch->setCheckable(true);
    updateSections();
    updateShortcut();
    connect(m_propertyModel, &AbstractPropertyModel::valueChanged, this,
            &StationSettingsPage::onValueChanged);
    connect(m_shortcutSwitch, &QAbstractButton::toggled, this, [this](bool on) {
        m_propertyModel->setValue(TouchStationPropertyModel::SettingsShortcutVisible, on);
    });
    connect(m_accessCodeWidget, &TouchStationAccessCodeWidget::accessCodeEdited, this,
            &HelperPage::validityChanged);
    retranslate();
}

void StationSettingsPage::onValueChanged(int propertyId)
{
    if (propertyId == TouchStationPropertyModel::ModelClass)
        updateSections();
    else if (propertyId == TouchStationPropertyModel::SettingsShortcutVisible)
        updateShortcut();
}

void StationSettingsPage::updateSections()
{
    const QVariant modelClass = m_propertyModel->value(TouchStationPropertyModel::ModelClass);
    const bool panels = modelClass.isValid() && stationModelClassFromVariant(modelClass) == 0;
    m_accessCodeSection->setVisible(panels);
    m_shortcutSection->setVisible(panels);
}

void StationSettingsPage::updateShortcut()
{
    const QSignalBlocker blocker(m_shortcutSwitch);
    m_shortcutSwitch->setChecked(
        m_propertyModel->value(TouchStationPropertyModel::SettingsShortcutVisible).toBool());
}

bool StationSettingsPage::isValid() const
{
    return m_accessCodeWidget->validate();
}

void StationSettingsPage::enter()
{
    m_defaultPageSelector->refresh();
}

void StationSettingsPage::retranslate()
{
    m_titleLabel->setText(tr("Choose your device's settings"));
    m_shortcutLabel->setText(tr("Do you want the settings shortcut visible?"));
    m_shortcutInfo->setInformation(
        tr("The Settings shortcut enables easy user access to adjust a connected device's "
           "pairing setting and other important configuration options such as network and "
           "display."));
}
