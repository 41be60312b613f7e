#include "helpers/touch_station/tag_settings_page.h"

#include "helpers/touch_station/tag_set_view_widget.h"

#include "property_models/touch_station_property_model.h"

#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_title_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

TagSettingsPage::TagSettingsPage(QWidget* helper, TouchStationPropertyModel* propertyModel,
                                 QAbstractItemModel* checkableTagSets)
    : HelperPage(helper), m_titleLabel(new TovikTitleLabel(this)), m_modeLabel(new QLabel(this)),
      m_modeSelector(new TovikSegmentedControl(this)),
      m_tagSetView(new TagSetViewWidget(checkableTagSets, this)), m_propertyModel(propertyModel)
{
    m_modeSelector->addItem(QString());
    m_modeSelector->addItem(QString());
    m_modeSelector->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_modeLabel);
    auto* row = new QHBoxLayout;
    row->addWidget(m_modeSelector);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_tagSetView, 1);
    showMode();
    connect(m_modeSelector, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        m_propertyModel->setValue(TouchStationPropertyModel::TagSetDisplayMode, index);
    });
    connect(m_propertyModel, &AbstractPropertyModel::valueChanged, this, [this](int propertyId) {
        if (propertyId == TouchStationPropertyModel::TagSetDisplayMode)
            showMode();
    });
    retranslate();
}

void TagSettingsPage::showMode()
{
    const QVariant mode = m_propertyModel->value(TouchStationPropertyModel::TagSetDisplayMode);
    const int index = mode.userType() == qMetaTypeId<Touch::TagSetDisplayMode>()
                          ? int(mode.value<Touch::TagSetDisplayMode>())
                          : mode.toInt();
    const QSignalBlocker blocker(m_modeSelector);
    m_modeSelector->setCurrentIndex(index == 1 ? 1 : 0);
}

void TagSettingsPage::retranslate()
{
    m_titleLabel->setText(tr("Choose options for the Tags page"));
    m_modeLabel->setText(tr("Tag set display mode"));
    m_modeSelector->setItemText(0, tr("Popover"));
    m_modeSelector->setItemText(1, tr("Paginated"));
    setFinishButtonText(tr("Commit"));
}
