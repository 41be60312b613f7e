#include "property_models/panels/scene_properties_widget.h"

#include "property_models/panels/panel_editors.h"

#include "property_models/scene_property_model.h"

#include "widgets/engine_model_action.h"
#include "widgets/tovik_progressive_disclosure_button.h"
#include "widgets/user_number_spin_box.h"

#include "model/object_display_names.h"
#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/natural_time_edit_widget.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSize>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace {

constexpr int sceneArrayId = 48;

// A number, or for scenes with different numbers an empty box that keeps its minimum as its own
// number, so that it refuses nothing the user types next.
void showSceneNumber(UserNumberSpinBox* box, const QVariant& value)
{
    if (value.isValid() && value.canConvert<uint>()) {
        PanelEditors::showUserNumber(box, value);
        return;
    }
    const QSignalBlocker blocker(box);
    box->ownNumber = box->minimum();
    box->setValue(box->minimum());
    box->clear();
}

} // namespace

ScenePropertiesWidget::ScenePropertiesWidget(TovikAppEngine& engine, QWidget* parent)
    : PropertiesView(parent), m_sceneHeading(PanelEditors::makeHeading(this)),
      m_placementHeading(PanelEditors::makeHeading(this)),
      m_timingHeading(PanelEditors::makeHeading(this)), m_nameEdit(new QLineEdit(this)),
      m_numberSpinBox(new UserNumberSpinBox(this)), m_spaceEdit(new QLineEdit(this)),
      m_xSpinBox(new LengthSpinBox(PanelEditors::lengthStrategy(engine), this)),
      m_ySpinBox(new LengthSpinBox(PanelEditors::lengthStrategy(engine), this)),
      m_fadeTimeEdit(new NaturalTimeEditWidget(this)), m_visibleCheckBox(new QCheckBox(this)),
      m_recordableCheckBox(new QCheckBox(this)),
      m_propertiesButton(new TovikProgressiveDisclosureButton(this))
{
    m_numberSpinBox->setRange(1, 99999);
    m_numberSpinBox->objectKind = sceneArrayId;
    for (LengthSpinBox* box : {m_xSpinBox, m_ySpinBox})
        box->widget()->setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, true);
    createLayout();
    m_propertiesButton->click();
    connectEditors();
    AbstractPropertyModel* model = engineModel(engine, scenePropertyModelMember);
    setModel(model);
    if (model) {
        if (QAction* edit = model->action(ScenePropertyModel::Edit))
            addAction(edit, false);
        if (QAction* remove = model->action(ScenePropertyModel::Delete))
            addAction(remove, true);
    }
}

ScenePropertiesWidget::~ScenePropertiesWidget() = default;

void ScenePropertiesWidget::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    QGridLayout* top = PanelEditors::makeSectionGrid(m_sceneHeading);
    m_nameCaption = PanelEditors::addCaptionRow(top, m_nameEdit, this);
    m_numberCaption = PanelEditors::addCaptionRow(top, m_numberSpinBox, this);
    layout->addLayout(top);
    layout->addWidget(m_propertiesButton);

    auto* container = new QWidget(this);
    auto* content = new QVBoxLayout(container);
    content->setContentsMargins(0, 0, 0, 0);
    QGridLayout* placement = PanelEditors::makeSectionGrid(m_placementHeading);
    m_spaceCaption = PanelEditors::addCaptionRow(placement, m_spaceEdit, this);
    m_xCaption = PanelEditors::addCaptionRow(placement, m_xSpinBox, this);
    m_yCaption = PanelEditors::addCaptionRow(placement, m_ySpinBox, this);
    content->addLayout(placement);
    content->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_timingSection = new QWidget(container);
    QGridLayout* timing = PanelEditors::makeSectionGrid(m_timingHeading);
    m_fadeTimeCaption = PanelEditors::addCaptionRow(timing, m_fadeTimeEdit, this);
    m_visibleCaption = PanelEditors::addCaptionRow(timing, m_visibleCheckBox, this);
    m_recordableCaption = PanelEditors::addCaptionRow(timing, m_recordableCheckBox, this);
    m_timingSection->setLayout(timing);
    content->addWidget(m_timingSection);

    layout->addWidget(container);
    layout->addStretch(1);
    m_propertiesButton->addWidget(container);

    setTabOrder(m_nameEdit, m_numberSpinBox);
    setTabOrder(m_numberSpinBox, m_propertiesButton);
    setTabOrder(m_propertiesButton, m_spaceEdit);
    setTabOrder(m_spaceEdit, m_xSpinBox);
    setTabOrder(m_xSpinBox, m_ySpinBox);
    setTabOrder(m_ySpinBox, m_fadeTimeEdit);
    setTabOrder(m_fadeTimeEdit, m_visibleCheckBox);
    setTabOrder(m_visibleCheckBox, m_recordableCheckBox);
}

void ScenePropertiesWidget::connectEditors()
{
    using P = ScenePropertyModel;
    connect(m_nameEdit, &QLineEdit::editingFinished, this,
            [this] { setPropertyValue(P::Name, m_nameEdit->text()); });
    // A refused number stays as typed: the model tells the panel when it changes.
    connect(m_numberSpinBox, &QSpinBox::editingFinished, this,
            [this] { setPropertyValue(P::Number, uint(m_numberSpinBox->value())); });
    connect(m_xSpinBox, &LengthSpinBox::valueChanged, this,
            [this](double value) { commitPosition(P::X, value); });
    connect(m_ySpinBox, &LengthSpinBox::valueChanged, this,
            [this](double value) { commitPosition(P::Y, value); });
    connect(m_xSpinBox, &LengthSpinBox::valueStepped, this,
            [this](double delta) { offsetPropertyValue(P::X, delta); });
    connect(m_ySpinBox, &LengthSpinBox::valueStepped, this,
            [this](double delta) { offsetPropertyValue(P::Y, delta); });
    connect(m_fadeTimeEdit, &QLineEdit::editingFinished, this, [this] {
        if (m_fadeTimeEdit->time() == NaturalTimeEditWidget::noTime)
            return;
        setPropertyValue(P::FadeTime,
                         QVariant::fromValue(std::chrono::milliseconds(m_fadeTimeEdit->time())));
    });
    connect(m_visibleCheckBox, &QCheckBox::stateChanged, this,
            [this] { setPropertyValue(P::Visible, m_visibleCheckBox->isChecked()); });
    connect(m_recordableCheckBox, &QCheckBox::stateChanged, this,
            [this] { setPropertyValue(P::Recordable, m_recordableCheckBox->isChecked()); });
}

void ScenePropertiesWidget::commitPosition(int propertyId, double value)
{
    if (!std::isfinite(value) || value < 0)
        return;
    // Whole millimetres, halves away from zero.
    if (!setPropertyValue(propertyId, uint(std::lround(value))))
        refreshProperty(propertyId);
}

void ScenePropertiesWidget::onModelChanged(AbstractPropertyModel*, AbstractPropertyModel* current)
{
    // The kind and the plan size are no editors' values, so the framework does not read them.
    for (const int id : {int(ScenePropertyModel::Kind), int(ScenePropertyModel::CanvasSize)})
        setEditorValue(id, current ? current->value(id) : QVariant());
}

void ScenePropertiesWidget::setEditorValue(int propertyId, const QVariant& value)
{
    using P = ScenePropertyModel;
    switch (propertyId) {
    case P::Kind: {
        const QVariant kind = PanelEditors::enumItemData<Scene::Type>(value);
        m_timingSection->setVisible(!kind.isValid() || kind.toInt() != Scene::Timeline);
        break;
    }
    case P::Name:
        PanelEditors::showName(m_nameEdit, value,
                               model() ? model()->flags(P::Name) : AbstractPropertyModel::Flags());
        break;
    case P::Number:
        showSceneNumber(m_numberSpinBox, value);
        break;
    case P::Space: {
        const QSignalBlocker blocker(m_spaceEdit);
        bool ok = false;
        const int space = value.toInt(&ok);
        m_spaceEdit->setText(spaceDisplayName(std::uint32_t(ok ? space : -1)));
        break;
    }
    case P::X:
        setLengthValue(m_xSpinBox, PanelEditors::finiteNumber(value));
        break;
    case P::Y:
        setLengthValue(m_ySpinBox, PanelEditors::finiteNumber(value));
        break;
    case P::FadeTime:
        setTimeValue(m_fadeTimeEdit, PanelEditors::durationValue(value));
        break;
    case P::Visible:
        setCheckBoxValue(m_visibleCheckBox, value);
        break;
    case P::Recordable:
        setCheckBoxValue(m_recordableCheckBox, value);
        break;
    case P::CanvasSize: {
        const QSize size = value.toSize();
        m_xSpinBox->setRange(0, std::max(size.width(), 0));
        m_ySpinBox->setRange(0, std::max(size.height(), 0));
        break;
    }
    default:
        break;
    }
}

void ScenePropertiesWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    using P = ScenePropertyModel;
    const bool enabled = flags.testFlag(AbstractPropertyModel::Enabled);
    switch (propertyId) {
    case P::Name:
        m_nameEdit->setEnabled(enabled);
        break;
    case P::Number:
        m_numberSpinBox->setEnabled(enabled);
        break;
    case P::Space:
        m_spaceEdit->setEnabled(enabled);
        break;
    case P::X:
        m_xSpinBox->setEnabled(enabled);
        PanelEditors::followVisible(m_xSpinBox, m_xCaption, flags);
        break;
    case P::Y:
        m_ySpinBox->setEnabled(enabled);
        PanelEditors::followVisible(m_ySpinBox, m_yCaption, flags);
        break;
    case P::FadeTime:
        PanelEditors::followVisible(m_fadeTimeEdit, m_fadeTimeCaption, flags);
        break;
    case P::Visible:
        PanelEditors::followVisible(m_visibleCheckBox, m_visibleCaption, flags);
        break;
    case P::Recordable:
        PanelEditors::followVisible(m_recordableCheckBox, m_recordableCaption, flags);
        break;
    default:
        break;
    }
}

void ScenePropertiesWidget::retranslate()
{
    m_nameCaption->setText(tr("Name"));
    m_numberCaption->setText(tr("Number"));
    m_spaceCaption->setText(tr("Space"));
    m_xCaption->setText(tr("X"));
    m_yCaption->setText(tr("Y"));
    m_fadeTimeCaption->setText(tr("Fade time"));
    m_visibleCaption->setText(tr("Visible"));
    m_recordableCaption->setText(tr("Recordable"));
    m_sceneHeading->setText(tr("Scene"));
    m_placementHeading->setText(tr("Placement"));
    m_timingHeading->setText(tr("Timing"));
    m_propertiesButton->setText(tr("Properties"));
}
