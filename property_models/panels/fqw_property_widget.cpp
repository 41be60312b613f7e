#include "property_models/panels/fqw_property_widget.h"

#include "widgets/information_popup_button.h"
#include "widgets/tovik_progressive_disclosure_button.h"

#include "protocols/device_types.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int holdLastLookProperty = 11;
constexpr std::uint8_t fqwDeviceType = 114;

} // namespace

FqwPropertyWidget::FqwPropertyWidget(AbstractPropertyModel* model, QWidget* parent)
    : TranslatableWidget(parent), m_caption(new QLabel(this)), m_holdCheckBox(new QCheckBox(this)),
      m_infoButton(new InformationPopupButton(this)),
      m_disclosure(new TovikProgressiveDisclosureButton(this))
{
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_holdCheckBox);
    row->addWidget(m_infoButton);
    row->addStretch(1);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_caption, 0, 0);
    grid->addLayout(row, 0, 1);
    auto* container = new QWidget(this);
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->addLayout(grid);
    m_disclosure->addWidget(container);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_disclosure);
    layout->addWidget(container);
    layout->addStretch(1);
    setTabOrder(m_disclosure, m_holdCheckBox);
    connect(m_holdCheckBox, &QCheckBox::stateChanged, this,
            [this](int state) { setPropertyValue(holdLastLookProperty, state == Qt::Checked); });
    retranslate();
    setModel(model);
    // The model's property list leaves hold last look out.
    refreshProperty(holdLastLookProperty);
    m_disclosure->click();
}

FqwPropertyWidget::~FqwPropertyWidget() = default;

void FqwPropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    if (propertyId == holdLastLookProperty)
        setCheckBoxValue(m_holdCheckBox, value);
}

void FqwPropertyWidget::setEditorFlags(int, AbstractPropertyModel::Flags) {}

void FqwPropertyWidget::retranslate()
{
    m_caption->setText(tr("Hold last look"));
    m_infoButton->setInformation(
        tr("Hold last look will ensure the %1 continues to output the last frame received on "
           "data connection loss.\nOutput will not change until data connection is "
           "re-established.")
            .arg(deviceTypeName(fqwDeviceType, 0)));
    m_disclosure->setText(tr("Properties"));
}
