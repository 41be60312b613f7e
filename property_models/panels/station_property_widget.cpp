#include "property_models/panels/station_property_widget.h"

#include "property_models/panels/panel_editors.h"
#include "property_models/station_property_model.h"

#include "models/space_filter_model.h"

#include "widgets/engine_model_action.h"
#include "widgets/tovik_progressive_disclosure_button.h"

#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSize>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int stationModelMember = 48;
constexpr int stationSpaceRole = 257;

} // namespace

StationPropertyWidget::StationPropertyWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_placementHeading(PanelEditors::makeHeading(this)),
      m_spaceCombo(new QComboBox(this)),
      m_xSpinBox(new LengthSpinBox(PanelEditors::lengthStrategy(engine), this)),
      m_ySpinBox(new LengthSpinBox(PanelEditors::lengthStrategy(engine), this)),
      m_pairingHeading(PanelEditors::makeHeading(this)),
      m_mobilePairingCheckBox(new QCheckBox(this)),
      m_simulationHeading(PanelEditors::makeHeading(this)),
      m_physicalOrientationCheckBox(new QCheckBox(this)), m_orientationCombo(new QComboBox(this)),
      m_propertiesButton(new TovikProgressiveDisclosureButton(this))
{
    // An arrow on an empty box (no common value) steps every station by the offset.
    for (LengthSpinBox* box : {m_xSpinBox, m_ySpinBox}) {
        box->widget()->setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, true);
        box->widget()->setKeyboardTracking(false);
    }
    m_orientationCombo->addItem(QString(), int(Touch::Orientation::Landscape));
    m_orientationCombo->addItem(QString(), int(Touch::Orientation::Portrait));
    createLayout();
    connectEditors();

    AbstractPropertyModel* model = engineModel(engine, stationModelMember);
    // The combo lists the spaces the model offers; any other model brings its list as a child.
    QAbstractItemModel* spaces = nullptr;
    if (auto* stations = qobject_cast<StationPropertyModel*>(model))
        spaces = stations->spaceFilterModel();
    else if (model)
        spaces = model->findChild<QAbstractItemModel*>();
    if (spaces)
        m_spaceCombo->setModel(spaces);
    setModel(model);
    m_propertiesButton->click();
}

StationPropertyWidget::~StationPropertyWidget() = default;

void StationPropertyWidget::createLayout()
{
    auto* container = new QWidget(this);
    auto* content = new QVBoxLayout(container);
    content->setContentsMargins(0, 0, 0, 0);

    auto* placementSection = new QWidget(container);
    QGridLayout* placement = PanelEditors::makeSectionGrid(m_placementHeading);
    m_spaceCaption = PanelEditors::addCaptionRow(placement, m_spaceCombo, this);
    m_xCaption = PanelEditors::addCaptionRow(placement, m_xSpinBox, this);
    m_yCaption = PanelEditors::addCaptionRow(placement, m_ySpinBox, this);
    placementSection->setLayout(placement);
    content->addWidget(placementSection);

    m_pairingSection = new QWidget(container);
    QGridLayout* pairing = PanelEditors::makeSectionGrid(nullptr);
    PanelEditors::addSectionGap(pairing);
    pairing->addWidget(m_pairingHeading, 1, 0, 1, 2);
    m_mobilePairingCaption = PanelEditors::addCaptionRow(pairing, m_mobilePairingCheckBox, this);
    m_pairingSection->setLayout(pairing);
    content->addWidget(m_pairingSection);

    m_simulationSection = new QWidget(container);
    QGridLayout* simulation = PanelEditors::makeSectionGrid(nullptr);
    PanelEditors::addSectionGap(simulation);
    simulation->addWidget(m_simulationHeading, 1, 0, 1, 2);
    m_physicalOrientationCaption =
        PanelEditors::addCaptionRow(simulation, m_physicalOrientationCheckBox, this);
    m_orientationCaption = PanelEditors::addCaptionRow(simulation, m_orientationCombo, this);
    m_simulationSection->setLayout(simulation);
    content->addWidget(m_simulationSection);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_propertiesButton);
    layout->addWidget(container);
    layout->addStretch(1);
    m_propertiesButton->addWidget(container);

    setTabOrder(m_propertiesButton, m_spaceCombo);
    setTabOrder(m_spaceCombo, m_xSpinBox);
    setTabOrder(m_xSpinBox, m_ySpinBox);
    setTabOrder(m_ySpinBox, m_mobilePairingCheckBox);
    setTabOrder(m_mobilePairingCheckBox, m_physicalOrientationCheckBox);
    setTabOrder(m_physicalOrientationCheckBox, m_orientationCombo);
}

void StationPropertyWidget::connectEditors()
{
    using P = StationPropertyModel;
    connect(m_spaceCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(P::Space, m_spaceCombo->itemData(index, stationSpaceRole));
    });
    connect(m_xSpinBox, &LengthSpinBox::valueChanged, this,
            [this](double value) { commitPosition(P::X, value); });
    connect(m_ySpinBox, &LengthSpinBox::valueChanged, this,
            [this](double value) { commitPosition(P::Y, value); });
    connect(m_xSpinBox, &LengthSpinBox::valueStepped, this,
            [this](double delta) { offsetPropertyValue(P::X, delta); });
    connect(m_ySpinBox, &LengthSpinBox::valueStepped, this,
            [this](double delta) { offsetPropertyValue(P::Y, delta); });
    connect(m_mobilePairingCheckBox, &QCheckBox::stateChanged, this,
            [this](int state) { setPropertyValue(P::AllowMobilePairing, state == Qt::Checked); });
    connect(m_physicalOrientationCheckBox, &QCheckBox::stateChanged, this, [this](int state) {
        setPropertyValue(P::UsePhysicalOrientation, state == Qt::Checked);
    });
    connect(m_orientationCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(P::Orientation, m_orientationCombo->itemData(index, Qt::UserRole));
    });
}

void StationPropertyWidget::commitPosition(int propertyId, double value)
{
    if (!std::isfinite(value))
        return;
    // Whole millimetres, halves away from zero.
    if (!setPropertyValue(propertyId, int(std::lround(value))))
        refreshProperty(propertyId);
}

void StationPropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    using P = StationPropertyModel;
    switch (propertyId) {
    case P::ModelClass: {
        bool ok = false;
        const unsigned modelClass = value.toUInt(&ok);
        const bool touchPanel = value.isValid() && ok && modelClass == 0;
        m_pairingSection->setVisible(touchPanel);
        m_simulationSection->setVisible(touchPanel);
        break;
    }
    case P::Space:
        setComboValue(m_spaceCombo, value, stationSpaceRole);
        m_spaceCombo->update();
        break;
    case P::X:
        setLengthValue(m_xSpinBox, PanelEditors::finiteNumber(value));
        break;
    case P::Y:
        setLengthValue(m_ySpinBox, PanelEditors::finiteNumber(value));
        break;
    case P::CanvasSize: {
        // Without a plan size (no stations selected) the ranges stay as they are, so that a
        // missing size never clamps a position to zero.
        const QSize size = value.toSize();
        if (size.isValid()) {
            m_xSpinBox->setRange(0, size.width());
            m_ySpinBox->setRange(0, size.height());
        }
        break;
    }
    case P::AllowMobilePairing:
        setCheckBoxValue(m_mobilePairingCheckBox, value);
        break;
    case P::UsePhysicalOrientation:
        setCheckBoxValue(m_physicalOrientationCheckBox, value);
        break;
    case P::Orientation:
        setComboValue(m_orientationCombo, PanelEditors::enumItemData<Touch::Orientation>(value),
                      Qt::UserRole);
        break;
    default:
        break;
    }
}

void StationPropertyWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    using P = StationPropertyModel;
    const bool enabled = flags.testFlag(AbstractPropertyModel::Enabled);
    switch (propertyId) {
    case P::Space:
        PanelEditors::followVisible(m_spaceCaption, m_spaceCombo, flags);
        m_spaceCombo->setEnabled(enabled);
        break;
    case P::X:
        m_xSpinBox->setEnabled(enabled);
        break;
    case P::Y:
        m_ySpinBox->setEnabled(enabled);
        break;
    case P::Orientation:
        m_orientationCombo->setEnabled(enabled);
        break;
    case P::AllowMobilePairing:
        m_mobilePairingCheckBox->setVisible(flags.testFlag(AbstractPropertyModel::Visible));
        break;
    default:
        break;
    }
}

void StationPropertyWidget::retranslate()
{
    m_placementHeading->setText(tr("Placement"));
    m_spaceCaption->setText(tr("Space"));
    m_xCaption->setText(tr("X"));
    m_yCaption->setText(tr("Y"));
    m_pairingHeading->setText(tr("Pairing"));
    m_mobilePairingCaption->setText(tr("Allow mobile pairing"));
    m_simulationHeading->setText(tr("Simulation"));
    m_physicalOrientationCaption->setText(tr("Use physical orientation"));
    m_orientationCaption->setText(tr("Orientation"));
    m_propertiesButton->setText(tr("Properties"));
    const int landscape =
        m_orientationCombo->findData(int(Touch::Orientation::Landscape), Qt::UserRole);
    const int portrait =
        m_orientationCombo->findData(int(Touch::Orientation::Portrait), Qt::UserRole);
    m_orientationCombo->setItemText(landscape, tr("Landscape"));
    m_orientationCombo->setItemText(portrait, tr("Portrait"));
}

void StationPropertyWidget::showEvent(QShowEvent* event)
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_spaceCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        m_spaceCombo->adjustSize();
    }
    TranslatableWidget::showEvent(event);
}
