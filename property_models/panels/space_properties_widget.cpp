#include "property_models/panels/space_properties_widget.h"

#include "property_models/panels/panel_editors.h"

#include "property_models/canvas_property_model.h"
#include "property_models/space_property_model.h"

#include "models/item_model_engine_services.h"
#include "models/tovik_item_colour_model.h"

#include "widgets/engine_model_action.h"
#include "widgets/tovik_progressive_disclosure_button.h"
#include "widgets/user_number_spin_box.h"

#include "archive/name_tables.h"
#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSize>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int spaceArrayId = 45;
constexpr int projectCanvasModelMember = 35;

} // namespace

SpacePropertiesWidget::SpacePropertiesWidget(TovikAppEngine& engine, QWidget* parent)
    : PropertiesView(parent), m_engine(engine), m_spaceHeading(PanelEditors::makeHeading(this)),
      m_dependencyHeading(PanelEditors::makeHeading(this)),
      m_placementHeading(PanelEditors::makeHeading(this)), m_nameEdit(new QLineEdit(this)),
      m_numberSpinBox(new UserNumberSpinBox(this)), m_colourCombo(new QComboBox(this)),
      m_typeCombo(new QComboBox(this)),
      m_xSpinBox(new LengthSpinBox(PanelEditors::lengthStrategy(engine), this)),
      m_ySpinBox(new LengthSpinBox(PanelEditors::lengthStrategy(engine), this)),
      m_propertiesButton(new TovikProgressiveDisclosureButton(this))
{
    m_numberSpinBox->setRange(1, 99999);
    m_numberSpinBox->objectKind = spaceArrayId;
    if (TovikItemColourModel* colours = engineItemColourModel(engine))
        m_colourCombo->setModel(colours);
    for (int type = 0; type < 3; ++type)
        m_typeCombo->addItem(QString(), type);
    for (LengthSpinBox* box : {m_xSpinBox, m_ySpinBox}) {
        box->widget()->setKeyboardTracking(false);
        // Spaces at different places share no position to step from: an arrow on the empty box
        // leaves every space where it is, where the box would move all of them to its minimum.
        box->widget()->setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, true);
    }
    createLayout();
    m_propertiesButton->click();
    connectEditors();
    attachModels();
}

SpacePropertiesWidget::~SpacePropertiesWidget() = default;

void SpacePropertiesWidget::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    QGridLayout* top = PanelEditors::makeSectionGrid(m_spaceHeading);
    m_nameCaption = PanelEditors::addCaptionRow(top, m_nameEdit, this);
    m_numberCaption = PanelEditors::addCaptionRow(top, m_numberSpinBox, this);
    m_colourCaption = PanelEditors::addCaptionRow(top, m_colourCombo, this);
    layout->addLayout(top);
    layout->addWidget(m_propertiesButton);

    m_container = new QWidget(this);
    auto* content = new QVBoxLayout(m_container);
    content->setContentsMargins(0, 0, 0, 0);
    QGridLayout* placement = PanelEditors::makeSectionGrid(m_placementHeading);
    m_xCaption = PanelEditors::addCaptionRow(placement, m_xSpinBox, this);
    m_yCaption = PanelEditors::addCaptionRow(placement, m_ySpinBox, this);
    content->addLayout(placement);

    m_dependencySection = new QWidget(m_container);
    QGridLayout* dependency = PanelEditors::makeSectionGrid(nullptr);
    dependency->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0, 1,
                        2);
    dependency->addWidget(m_dependencyHeading, 1, 0, 1, 2);
    // The caption over the box, which then has the panel's whole width: beside the caption the
    // box would cut "Independent Except Off" in the narrow panel.
    m_typeCaption = new QLabel(this);
    m_typeCaption->setBuddy(m_typeCombo);
    dependency->addWidget(m_typeCaption, 2, 0, 1, 2);
    dependency->addWidget(m_typeCombo, 3, 0, 1, 2);
    m_dependencySection->setLayout(dependency);
    content->addWidget(m_dependencySection);

    layout->addWidget(m_container);
    layout->addStretch(1);
    m_propertiesButton->addWidget(m_container);

    setTabOrder(m_nameEdit, m_numberSpinBox);
    setTabOrder(m_numberSpinBox, m_colourCombo);
    setTabOrder(m_colourCombo, m_propertiesButton);
    setTabOrder(m_propertiesButton, m_xSpinBox);
    setTabOrder(m_xSpinBox, m_ySpinBox);
    setTabOrder(m_ySpinBox, m_typeCombo);
}

void SpacePropertiesWidget::connectEditors()
{
    using P = SpacePropertyModel;
    connect(m_nameEdit, &QLineEdit::editingFinished, this,
            [this] { setPropertyValue(P::Name, m_nameEdit->text()); });
    connect(m_numberSpinBox, &QSpinBox::editingFinished, this, [this] {
        if (!setPropertyValue(P::Number, uint(m_numberSpinBox->value())))
            refreshProperty(P::Number);
    });
    connect(m_colourCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(P::Colour,
                         m_colourCombo->itemData(index, TovikItemColourModel::ColourRole));
    });
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(P::Type,
                         QVariant::fromValue(SpaceType(m_typeCombo->itemData(index).toInt())));
    });
    connect(m_xSpinBox, &LengthSpinBox::valueChanged, this,
            [this](double value) { commitPosition(P::X, value); });
    connect(m_ySpinBox, &LengthSpinBox::valueChanged, this,
            [this](double value) { commitPosition(P::Y, value); });
}

void SpacePropertiesWidget::commitPosition(int propertyId, double value)
{
    if (!std::isfinite(value) || value < 0)
        return;
    // Whole millimetres, halves away from zero.
    if (!setPropertyValue(propertyId, uint(std::lround(value))))
        refreshProperty(propertyId);
}

void SpacePropertiesWidget::attachModels()
{
    AbstractPropertyModel* model = engineModel(m_engine, spacePropertyModelMember);
    setModel(model);
    if (model) {
        for (const int id :
             {SpacePropertyModel::EnableSpaceEdits, SpacePropertyModel::EditEffectOrder,
              SpacePropertyModel::EditPixelGrid})
            if (QAction* action = model->action(id))
                addAction(action, false);
        if (QAction* remove = model->action(SpacePropertyModel::Delete))
            addAction(remove, true);
    }
    if (AbstractPropertyModel* canvas = engineModel(m_engine, projectCanvasModelMember)) {
        connect(canvas, &AbstractPropertyModel::valueChanged, this,
                &SpacePropertiesWidget::onCanvasValueChanged);
        for (const int id : canvas->propertyIds())
            onCanvasValueChanged(id, canvas->value(id));
    }
}

void SpacePropertiesWidget::onCanvasValueChanged(int propertyId, const QVariant& value)
{
    if (propertyId != CanvasPropertyModel::Size)
        return;
    const QSize size = value.toSize();
    m_xSpinBox->setRange(0, std::max(size.width(), 0));
    m_ySpinBox->setRange(0, std::max(size.height(), 0));
    // A position the new range clamped shows the model's value again.
    if (model()) {
        setLengthValue(m_xSpinBox,
                       PanelEditors::finiteNumber(model()->value(SpacePropertyModel::X)));
        setLengthValue(m_ySpinBox,
                       PanelEditors::finiteNumber(model()->value(SpacePropertyModel::Y)));
    }
}

void SpacePropertiesWidget::setEditorValue(int propertyId, const QVariant& value)
{
    using P = SpacePropertyModel;
    switch (propertyId) {
    case P::Name:
        PanelEditors::showName(m_nameEdit, value,
                               model() ? model()->flags(P::Name) : AbstractPropertyModel::Flags());
        break;
    case P::Number:
        PanelEditors::showUserNumber(m_numberSpinBox, value);
        break;
    case P::Colour:
        setComboValue(m_colourCombo, value, TovikItemColourModel::ColourRole);
        break;
    case P::Type:
        setComboValue(m_typeCombo, PanelEditors::enumItemData<SpaceType>(value), Qt::UserRole);
        break;
    case P::X:
        setLengthValue(m_xSpinBox, PanelEditors::finiteNumber(value));
        break;
    case P::Y:
        setLengthValue(m_ySpinBox, PanelEditors::finiteNumber(value));
        break;
    default:
        break;
    }
}

void SpacePropertiesWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    using P = SpacePropertyModel;
    const bool enabled = flags.testFlag(AbstractPropertyModel::Enabled);
    switch (propertyId) {
    case P::Name:
        m_nameEdit->setEnabled(enabled);
        break;
    case P::Number:
        m_numberSpinBox->setEnabled(enabled);
        break;
    case P::Colour:
        m_colourCombo->setEnabled(enabled);
        break;
    case P::X:
        m_xSpinBox->setEnabled(enabled);
        break;
    case P::Y:
        m_ySpinBox->setEnabled(enabled);
        break;
    case P::Type:
        m_typeCombo->setEnabled(enabled);
        PanelEditors::followVisible(m_dependencySection, nullptr, flags);
        break;
    default:
        break;
    }
}

void SpacePropertiesWidget::retranslate()
{
    m_colourCaption->setText(tr("Colour"));
    m_nameCaption->setText(tr("Name"));
    m_numberCaption->setText(tr("Number"));
    m_typeCaption->setText(tr("Type"));
    m_xCaption->setText(tr("X"));
    m_yCaption->setText(tr("Y"));
    for (int index = 0; index < m_typeCombo->count(); ++index)
        m_typeCombo->setItemText(index,
                                 Archive::spaceTypeName(m_typeCombo->itemData(index).toInt()));
    m_dependencyHeading->setText(tr("Dependency"));
    m_spaceHeading->setText(tr("Space"));
    m_placementHeading->setText(tr("Placement"));
    m_propertiesButton->setText(tr("Properties"));
}
