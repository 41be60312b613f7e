#include "helpers/location_properties_helper_page.h"

#include "helpers/location_property_widget.h"

#include "property_models/location_property_model.h"
#include "widgets/tovik_title_label.h"

#include <QVBoxLayout>

LocationPropertiesHelperPage::LocationPropertiesHelperPage(QWidget* helper, TovikAppEngine& engine,
                                                           LocationPropertyModel* model)
    : HelperPage(helper), m_title(new TovikTitleLabel(this)),
      m_widget(new LocationPropertyWidget(engine, this)), m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_widget);
    m_widget->setModel(model);
    setFocusProxy(m_widget);
    if (model) {
        connect(model, &AbstractPropertyModel::valueChanged, this, [this](int propertyId) {
            if (propertyId == LocationPropertyModel::Latitude ||
                propertyId == LocationPropertyModel::Longitude)
                emit validityChanged();
        });
    }
}

bool LocationPropertiesHelperPage::isValid() const
{
    return m_model && m_model->isLocationSet();
}

void LocationPropertiesHelperPage::retranslate()
{
    m_title->setText(tr("Configure the project's location"));
}
