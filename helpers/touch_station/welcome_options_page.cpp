#include "helpers/touch_station/welcome_options_page.h"

#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/station_settings_page.h"
#include "helpers/touch_station/welcome_zone_edit_widget.h"

#include "property_models/touch_station_property_model.h"

#include "widgets/tovik_header_label.h"

#include <QLabel>
#include <QVBoxLayout>

WelcomeOptionsPage::WelcomeOptionsPage(QWidget* helper, PageModelCoordinator* coordinator,
                                       TouchStationPropertyModel* propertyModel,
                                       TovikAppEngine& engine)
    : HelperPage(helper), m_coordinator(coordinator), m_propertyModel(propertyModel),
      m_engine(engine), m_header(new TovikHeaderLabel(this)), m_zoneALabel(new QLabel(this)),
      m_zoneBLabel(new QLabel(this)), m_zoneAEditor(new WelcomeZoneEditWidget(coordinator, this)),
      m_zoneBEditor(new WelcomeZoneEditWidget(coordinator, this))
{
    m_header->setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, true);
    const Touch::WelcomePageSettings& settings = coordinator->currentPageSet.welcomePageSettings;
    m_zoneAEditor->setZoneSettings(settings.zoneA);
    m_zoneBEditor->setZoneSettings(settings.zoneB);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_zoneALabel);
    layout->addWidget(m_zoneAEditor);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_zoneBLabel);
    layout->addWidget(m_zoneBEditor);
    layout->addStretch(1);
    setFocusProxy(m_zoneAEditor);
    connect(m_zoneAEditor, &WelcomeZoneEditWidget::zoneSettingsChanged, this,
            [this] { onZoneChanged(m_zoneAEditor, true); });
    connect(m_zoneBEditor, &WelcomeZoneEditWidget::zoneSettingsChanged, this,
            [this] { onZoneChanged(m_zoneBEditor, false); });
    retranslate();
}

void WelcomeOptionsPage::onZoneChanged(WelcomeZoneEditWidget* editor, bool zoneA)
{
    Touch::WelcomePageSettings settings = m_coordinator->currentPageSet.welcomePageSettings;
    Touch::WelcomePageZoneSettings& zone = zoneA ? settings.zoneA : settings.zoneB;
    const Touch::WelcomePageZoneSettings edited = editor->zoneSettings();
    if (zone == edited)
        return;
    zone = edited;
    m_coordinator->setWelcomePageSettings(settings);
}

void WelcomeOptionsPage::enter()
{
    const QVariant modelClass = m_propertyModel->value(TouchStationPropertyModel::ModelClass);
    if (!modelClass.isValid() || stationModelClassFromVariant(modelClass) == 1) {
        m_zoneAEditor->removeTextAndTime();
        m_zoneBEditor->removeTextAndTime();
    }
}

void WelcomeOptionsPage::retranslate()
{
    m_zoneALabel->setText(tr("What do you want to show in Zone A?"));
    m_zoneBLabel->setText(tr("What do you want to show in Zone B?"));
    m_header->setTitle(tr("Choose options for the Welcome page"));
    m_header->setDescription(tr("Customise your Welcome page with text, images, and widgets."));
    setFinishButtonText(tr("Commit"));
}
