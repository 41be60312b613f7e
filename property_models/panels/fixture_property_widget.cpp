#include "property_models/panels/fixture_property_widget.h"

#include "property_models/panels/panel_editors.h"

#include "property_models/fixture_property_model.h"

#include "models/group_membership_model.h"
#include "models/item_model_engine_services.h"
#include "models/space_filter_model.h"
#include "models/space_model.h"

#include "widgets/engine_model_action.h"
#include "widgets/group_membership_item_delegate.h"
#include "widgets/style_engine_services.h"
#include "widgets/theme_fonts.h"
#include "widgets/tovik_length_strategy.h"
#include "widgets/tovik_progressive_disclosure_button.h"
#include "widgets/user_number_spin_box.h"

#include "protocols/rdm_uid.h"

#include "archive/name_tables.h"
#include "archive/object_base.h"
#include "zelkor_widgets/enum_combo.h"
#include "zelkor_widgets/flow_layout.h"
#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/rotation_spin_box.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSize>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

constexpr int spaceIdRole = Qt::UserRole + 1;
constexpr int defaultMinimumCt = 2500;
constexpr int defaultMaximumCt = 7000;
constexpr const char* clearedProperty = "emptiedByUser";
// Set while a box shows no value of the fixtures' own and the user has typed none over it.
constexpr const char* untypedEmptyProperty = "untypedEmpty";

QString shapeName(int shape)
{
    return Archive::elementShapeName(shape);
}

QString curveName(int curve)
{
    return Archive::dimmerCurveName(curve);
}

} // namespace

FixturePropertyWidget::FixturePropertyWidget(TovikAppEngine& engine, QWidget* parent)
    : PropertiesView(parent), m_engine(engine)
{
    createEditors();
    createLayout();
    // The properties start expanded.
    m_propertiesButton->click();
    connectEditors();
    attachModel();
}

FixturePropertyWidget::~FixturePropertyWidget() = default;

QString FixturePropertyWidget::uidText(const QVariant& value)
{
    if (!value.isValid() || !value.canConvert<std::vector<quint64>>())
        return QString();
    const auto uids = value.value<std::vector<quint64>>();
    if (uids.empty())
        return tr("None");
    if (uids.size() == 1)
        return Rdm::uidToString(Rdm::DeviceId::fromFixtureUid(uids.front()));
    return tr("%n device(s)", nullptr, int(uids.size()));
}

void FixturePropertyWidget::createEditors()
{
    const auto heading = [this] { return PanelEditors::makeHeading(this); };
    m_fixtureHeading = heading();
    m_rdmHeading = heading();
    m_groupingHeading = heading();
    m_placementHeading = heading();
    m_appearanceHeading = heading();
    m_dimmingHeading = heading();
    m_daliHeading = heading();

    m_typeLabel = new QLabel(this);
    m_nameEdit = new QLineEdit(this);
    m_numberSpinBox = new UserNumberSpinBox(this);
    m_numberSpinBox->objectKind = 2;
    m_effectOrderSpinBox = new QSpinBox(this);
    m_effectOrderSpinBox->setRange(1, 2000);
    m_uidLabel = new QLabel(this);
    m_rdmButton = new QToolButton(this);
    m_rdmButton->setAutoRaise(true);
    m_groupButton = new QToolButton(this);
    m_groupButton->setAutoRaise(true);

    m_groupList = new ShrinkWrappedListView(this);
    m_groupList->setFrameShape(QFrame::NoFrame);
    m_groupList->setSelectionMode(QAbstractItemView::NoSelection);
    m_groupList->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_groupList->setMouseTracking(true);
    m_groupList->setItemDelegate(new GroupMembershipItemDelegate(m_groupList));
    m_groupSort = new QSortFilterProxyModel(this);
    m_groupSort->setDynamicSortFilter(true);
    m_noGroupsLabel = new QLabel(this);
    m_noGroupsLabel->setWordWrap(true);
    m_noGroupsLabel->setAlignment(Qt::AlignCenter);
    m_noGroupsLabel->setEnabled(false);
    m_noGroupsLabel->setFont(headingFont());

    m_spaceCombo = new QComboBox(this);
    m_spaceCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const auto lengthBox = [this](double minimum, double maximum) {
        auto* box = new LengthSpinBox(PanelEditors::lengthStrategy(m_engine), this);
        box->setRange(minimum, maximum);
        box->widget()->setKeyboardTracking(false);
        return box;
    };
    m_xSpinBox = lengthBox(0, 0);
    m_ySpinBox = lengthBox(0, 0);
    // An arrow on a box without a common position moves every fixture by one step.
    m_xSpinBox->widget()->setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, true);
    m_ySpinBox->widget()->setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, true);
    m_shapeCombo = new QComboBox(this);
    m_shapeItems = std::make_unique<EnumCombo<int, ElementShapeCount>>(m_shapeCombo, &shapeName);
    m_widthSpinBox = lengthBox(40, 10240);
    m_heightSpinBox = lengthBox(40, 10240);
    // Without a common size an arrow has no size to step from: it leaves every fixture's own,
    // where the box would give all of them its smallest.
    m_widthSpinBox->widget()->setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, true);
    m_heightSpinBox->widget()->setOption(ZelkorDoubleSpinBox::EmitStepsWhenEmpty, true);
    m_angleSpinBox = new RotationSpinBox(this);
    m_angleSpinBox->setKeyboardTracking(false);
    m_maxIntensitySpinBox = new QSpinBox(this);
    m_maxIntensitySpinBox->setRange(0, 100);
    m_maxIntensitySpinBox->setSuffix(QStringLiteral("%"));
    m_dimmerCurveCombo = new QComboBox(this);
    m_dimmerCurveItems =
        std::make_unique<EnumCombo<int, DimmerCurveCount>>(m_dimmerCurveCombo, &curveName);
    m_minCtSpinBox = new QSpinBox(this);
    m_minCtSpinBox->setRange(15, 1000000);
    m_maxCtSpinBox = new QSpinBox(this);
    m_maxCtSpinBox->setRange(15, 1000000);
    m_propertiesButton = new TovikProgressiveDisclosureButton(this);
}

void FixturePropertyWidget::createLayout()
{
    const auto gap = [](QGridLayout* grid) { PanelEditors::addSectionGap(grid); };
    const auto section = [this](QGridLayout* grid) {
        auto* widget = new QWidget(m_container);
        widget->setLayout(grid);
        return widget;
    };
    auto* layout = new QVBoxLayout(this);

    QGridLayout* fixture = PanelEditors::makeSectionGrid(m_fixtureHeading);
    m_typeCaption = PanelEditors::addCaptionRow(fixture, m_typeLabel, this);
    m_nameCaption = PanelEditors::addCaptionRow(fixture, m_nameEdit, this);
    m_numberCaption = PanelEditors::addCaptionRow(fixture, m_numberSpinBox, this);
    m_effectOrderCaption = PanelEditors::addCaptionRow(fixture, m_effectOrderSpinBox, this);
    layout->addLayout(fixture);
    layout->addWidget(m_propertiesButton);

    m_container = new QWidget(this);
    auto* content = new QVBoxLayout(m_container);
    content->setContentsMargins(0, 0, 0, 0);

    QGridLayout* rdm = PanelEditors::makeSectionGrid(m_rdmHeading);
    m_uidCaption = PanelEditors::addCaptionRow(rdm, m_uidLabel, this);
    rdm->addWidget(m_rdmButton, 1, 2);
    gap(rdm);
    m_rdmSection = section(rdm);
    content->addWidget(m_rdmSection);

    m_groupingSection = new QWidget(m_container);
    auto* grouping = new QVBoxLayout(m_groupingSection);
    grouping->setContentsMargins(0, 0, 0, 0);
    // The button beside the heading where the panel has the room for its whole text, else on
    // the line under it.
    auto* groupingTitle = new FlowLayout(0);
    groupingTitle->addWidget(m_groupingHeading);
    groupingTitle->addWidget(m_groupButton);
    grouping->addLayout(groupingTitle);
    grouping->addWidget(m_groupList);
    grouping->addWidget(m_noGroupsLabel);
    grouping->addSpacing(10);
    content->addWidget(m_groupingSection);

    QGridLayout* placement = PanelEditors::makeSectionGrid(m_placementHeading);
    m_spaceCaption = PanelEditors::addCaptionRow(placement, m_spaceCombo, this);
    m_xCaption = PanelEditors::addCaptionRow(placement, m_xSpinBox, this);
    m_yCaption = PanelEditors::addCaptionRow(placement, m_ySpinBox, this);
    gap(placement);
    m_placementSection = section(placement);
    content->addWidget(m_placementSection);

    QGridLayout* appearance = PanelEditors::makeSectionGrid(m_appearanceHeading);
    m_shapeCaption = PanelEditors::addCaptionRow(appearance, m_shapeCombo, this);
    m_widthCaption = PanelEditors::addCaptionRow(appearance, m_widthSpinBox, this);
    m_heightCaption = PanelEditors::addCaptionRow(appearance, m_heightSpinBox, this);
    m_angleCaption = PanelEditors::addCaptionRow(appearance, m_angleSpinBox, this);
    gap(appearance);
    m_appearanceSection = section(appearance);
    content->addWidget(m_appearanceSection);

    // A layout, not a widget: the dimming rows are never hidden.
    QGridLayout* dimming = PanelEditors::makeSectionGrid(m_dimmingHeading);
    m_maxIntensityCaption = PanelEditors::addCaptionRow(dimming, m_maxIntensitySpinBox, this);
    m_dimmerCurveCaption = PanelEditors::addCaptionRow(dimming, m_dimmerCurveCombo, this);
    gap(dimming);
    content->addLayout(dimming);

    QGridLayout* dali = PanelEditors::makeSectionGrid(m_daliHeading);
    m_minCtCaption = PanelEditors::addCaptionRow(dali, m_minCtSpinBox, this);
    m_maxCtCaption = PanelEditors::addCaptionRow(dali, m_maxCtSpinBox, this);
    m_daliSection = section(dali);
    content->addWidget(m_daliSection);

    layout->addWidget(m_container);
    layout->addStretch(1);
    m_propertiesButton->addWidget(m_container);

    QWidget* order[] = {m_nameEdit,      m_numberSpinBox, m_effectOrderSpinBox,  m_propertiesButton,
                        m_rdmButton,     m_groupButton,   m_groupList,           m_spaceCombo,
                        m_xSpinBox,      m_ySpinBox,      m_shapeCombo,          m_widthSpinBox,
                        m_heightSpinBox, m_angleSpinBox,  m_maxIntensitySpinBox, m_dimmerCurveCombo,
                        m_minCtSpinBox,  m_maxCtSpinBox};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FixturePropertyWidget::connectEditors()
{
    using P = FixturePropertyModel;
    connect(m_nameEdit, &QLineEdit::editingFinished, this,
            [this] { setPropertyValue(P::Name, m_nameEdit->text()); });
    connect(m_numberSpinBox, &QSpinBox::editingFinished, this, [this] {
        if (!setPropertyValue(P::Number, uint(m_numberSpinBox->value())) && model())
            setEditorValue(P::Number, model()->value(P::Number));
    });
    // Several fixtures with several values show an empty box. Only a number typed over it goes
    // to all of them: passing through it, a number typed and rubbed out again, or an arrow step
    // from it (which starts from the box's fallback number) leaves each fixture its own value.
    const auto wholeNumberBox = [this](QSpinBox* box, int id) {
        if (auto* edit = box->findChild<QLineEdit*>())
            connect(edit, &QLineEdit::textEdited, box,
                    [box] { box->setProperty(untypedEmptyProperty, box->cleanText().isEmpty()); });
        connect(box, &QSpinBox::editingFinished, this, [this, box, id] {
            if (box->property(untypedEmptyProperty).toBool())
                refreshProperty(id);
            else
                setPropertyValue(id, uint(box->value()));
        });
    };
    wholeNumberBox(m_effectOrderSpinBox, P::EffectOrder);
    connect(m_spaceCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(P::Space, m_spaceCombo->itemData(index, spaceIdRole));
    });
    const auto position = [this](LengthSpinBox* box, int id) {
        connect(box, &LengthSpinBox::valueChanged, this, [this, id](double value) {
            if (!setPropertyValue(id, value))
                refreshProperty(id);
        });
        connect(box, &LengthSpinBox::valueStepped, this,
                [this, id](double step) { offsetPropertyValue(id, step); });
    };
    position(m_xSpinBox, P::X);
    position(m_ySpinBox, P::Y);
    connect(m_shapeCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(P::Shape,
                         QVariant::fromValue(ElementShape(m_shapeCombo->itemData(index).toInt())));
    });
    connect(m_widthSpinBox, &LengthSpinBox::valueChanged, this,
            [this](double value) { setPropertyValue(P::Width, uint(std::lround(value))); });
    connect(m_heightSpinBox, &LengthSpinBox::valueChanged, this,
            [this](double value) { setPropertyValue(P::Height, uint(std::lround(value))); });
    connect(m_angleSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { setPropertyValue(P::Angle, value); });
    connect(m_angleSpinBox, &DeltaSpinBox::valueStepped, this,
            [this](int step) { offsetPropertyValue(P::Angle, step); });
    wholeNumberBox(m_maxIntensitySpinBox, P::MaximumIntensity);
    connect(m_dimmerCurveCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(P::DimmerCurve, QVariant::fromValue(DimmerCurveId(
                                             m_dimmerCurveCombo->itemData(index).toInt())));
    });
    // The spin box puts its last value back before it reports the end of an edit, so an
    // emptied box is remembered from its text.
    for (QSpinBox* box : {m_minCtSpinBox, m_maxCtSpinBox})
        if (auto* edit = box->findChild<QLineEdit*>())
            connect(edit, &QLineEdit::textEdited, box, [box](const QString& text) {
                box->setProperty(clearedProperty, text.trimmed().isEmpty());
            });
    connect(m_minCtSpinBox, &QSpinBox::editingFinished, this,
            [this] { commitColourTemperature(m_minCtSpinBox, P::MinimumColourTemperature); });
    connect(m_maxCtSpinBox, &QSpinBox::editingFinished, this,
            [this] { commitColourTemperature(m_maxCtSpinBox, P::MaximumColourTemperature); });
}

void FixturePropertyWidget::commitColourTemperature(QSpinBox* editor, int propertyId)
{
    // A cleared box means "leave the limits as they are".
    const bool cleared = editor->property(clearedProperty).toBool();
    editor->setProperty(clearedProperty, false);
    if (cleared || editor->cleanText().isEmpty())
        return;
    setPropertyValue(propertyId, uint(editor->value()));
}

void FixturePropertyWidget::attachModel()
{
    auto* model = engineModel(m_engine, fixturePropertyModelMember);
    if (GroupMembershipModel* groups = engineGroupMembershipModel(m_engine)) {
        m_groupSort->setSourceModel(groups);
        m_groupSort->sort(0, Qt::AscendingOrder);
        connect(groups, &QAbstractItemModel::modelReset, this,
                &FixturePropertyWidget::updateGroupListVisibility);
    }
    m_groupList->setModel(m_groupSort);
    setModel(model);
    auto* fixtures = qobject_cast<FixturePropertyModel*>(model);
    if (QAbstractItemModel* spaces = fixtures ? fixtures->spaceFilterModel() : nullptr)
        m_spaceCombo->setModel(spaces);
    else if (SpaceModel* spaces = engineSpaceModel(m_engine))
        m_spaceCombo->setModel(spaces);
    if (model) {
        if (model->value(FixturePropertyModel::Space).isValid())
            setEditorValue(FixturePropertyModel::Space, model->value(FixturePropertyModel::Space));
        m_rdmButton->setDefaultAction(model->action(FixturePropertyModel::EditRdmUids));
        m_groupButton->setDefaultAction(model->action(FixturePropertyModel::CreateGroup));
        if (QAction* order = model->action(FixturePropertyModel::EditEffectOrder))
            addAction(order, false);
        if (QAction* remove = model->action(FixturePropertyModel::Delete))
            addAction(remove, true);
        // Backspace on the page takes the fixtures off the canvas, as on the canvas itself.
        if (QAction* offCanvas = model->action(FixturePropertyModel::RemoveFromCanvas))
            addAction(offCanvas);
    }
}

void FixturePropertyWidget::updateGroupListVisibility()
{
    const bool any = m_groupSort->rowCount() > 0;
    m_groupList->setVisible(any);
    m_noGroupsLabel->setVisible(!any);
}

bool FixturePropertyWidget::event(QEvent* event)
{
    // The membership check boxes are drawn from the style's icons.
    if (event->type() == QEvent::StyleChange) {
        QAbstractItemDelegate* previous = m_groupList->itemDelegate();
        m_groupList->setItemDelegate(new GroupMembershipItemDelegate(m_groupList));
        delete previous;
    }
    return PropertiesView::event(event);
}

void FixturePropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    using P = FixturePropertyModel;
    switch (propertyId) {
    case P::Type:
        m_typeLabel->setText(value.toString());
        break;
    case P::Name:
        PanelEditors::showName(m_nameEdit, value,
                               model() ? model()->flags(P::Name) : AbstractPropertyModel::Flags());
        break;
    case P::Number:
        PanelEditors::showUserNumber(m_numberSpinBox, value);
        break;
    case P::RdmUids:
        m_uidLabel->setText(uidText(value));
        break;
    case P::Space: {
        setComboValue(m_spaceCombo, value, spaceIdRole);
        m_spaceCombo->update();
        bool ok = false;
        const uint space = value.toUInt(&ok);
        m_groupingSection->setVisible(value.isValid() && ok && space != Archive::INVALID_OBJECT);
        break;
    }
    case P::MaximumIntensity:
    case P::EffectOrder: {
        QSpinBox* box =
            propertyId == P::MaximumIntensity ? m_maxIntensitySpinBox : m_effectOrderSpinBox;
        const QVariant number = PanelEditors::finiteNumber(value);
        setIntValue(box, number);
        box->setProperty(untypedEmptyProperty, !number.isValid());
        break;
    }
    case P::DimmerCurve:
        setComboValue(m_dimmerCurveCombo, PanelEditors::enumItemData<DimmerCurveId>(value),
                      Qt::UserRole);
        break;
    case P::Shape:
        setComboValue(m_shapeCombo, PanelEditors::enumItemData<ElementShape>(value), Qt::UserRole);
        break;
    case P::MinimumColourTemperature:
    case P::MaximumColourTemperature: {
        QSpinBox* box = propertyId == P::MinimumColourTemperature ? m_minCtSpinBox : m_maxCtSpinBox;
        const QSignalBlocker blocker(box);
        if (PanelEditors::finiteNumber(value).isValid()) {
            box->setValue(value.toInt());
        } else {
            // Empty, stepping from the usual limit.
            box->setValue(box == m_minCtSpinBox ? defaultMinimumCt : defaultMaximumCt);
            box->clear();
        }
        break;
    }
    case P::X:
        setLengthValue(m_xSpinBox, PanelEditors::finiteNumber(value));
        break;
    case P::Y:
        setLengthValue(m_ySpinBox, PanelEditors::finiteNumber(value));
        break;
    case P::Width:
        setLengthValue(m_widthSpinBox, PanelEditors::finiteNumber(value));
        break;
    case P::Height:
        setLengthValue(m_heightSpinBox, PanelEditors::finiteNumber(value));
        break;
    case P::Angle:
        setOptionalIntValue(m_angleSpinBox, PanelEditors::finiteNumber(value));
        break;
    case P::CanvasSize: {
        const QSize size = value.toSize();
        const QSignalBlocker x(m_xSpinBox);
        const QSignalBlocker y(m_ySpinBox);
        m_xSpinBox->setRange(0, std::max(size.width(), 0));
        m_ySpinBox->setRange(0, std::max(size.height(), 0));
        break;
    }
    default:
        break;
    }
}

void FixturePropertyWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    using P = FixturePropertyModel;
    const bool enabled = flags.testFlag(AbstractPropertyModel::Enabled);
    switch (propertyId) {
    case P::PlacementSection:
        PanelEditors::followVisible(m_placementHeading, m_placementSection, flags);
        break;
    case P::AppearanceSection:
        PanelEditors::followVisible(m_appearanceHeading, m_appearanceSection, flags);
        break;
    case P::DaliSection:
        PanelEditors::followVisible(m_daliHeading, m_daliSection, flags);
        break;
    case P::RdmUids:
        PanelEditors::followVisible(m_rdmHeading, m_rdmSection, flags);
        break;
    case P::Space:
        PanelEditors::followVisible(m_spaceCaption, m_spaceCombo, flags);
        m_spaceCombo->setEnabled(enabled);
        break;
    case P::X:
        PanelEditors::followVisible(m_xCaption, m_xSpinBox, flags);
        m_xSpinBox->setEnabled(enabled);
        break;
    case P::Y:
        PanelEditors::followVisible(m_yCaption, m_ySpinBox, flags);
        m_ySpinBox->setEnabled(enabled);
        break;
    case P::EffectOrder:
        PanelEditors::followVisible(m_effectOrderCaption, m_effectOrderSpinBox, flags);
        m_effectOrderSpinBox->setEnabled(enabled);
        break;
    case P::Shape:
        PanelEditors::followVisible(m_shapeCaption, m_shapeCombo, flags);
        break;
    case P::Width:
        PanelEditors::followVisible(m_widthCaption, m_widthSpinBox, flags);
        break;
    case P::Height:
        PanelEditors::followVisible(m_heightCaption, m_heightSpinBox, flags);
        break;
    case P::Angle:
        PanelEditors::followVisible(m_angleCaption, m_angleSpinBox, flags);
        break;
    case P::Name:
        m_nameEdit->setEnabled(enabled);
        break;
    case P::Number:
        m_numberSpinBox->setEnabled(enabled);
        // Several fixtures have several numbers: the box shows its minimum and says why.
        m_numberSpinBox->setToolTip(
            enabled
                ? QString()
                : tr("Several fixtures are selected: select one fixture to change its number."));
        break;
    default:
        break;
    }
}

void FixturePropertyWidget::retranslate()
{
    m_fixtureHeading->setText(tr("Fixture"));
    m_rdmHeading->setText(tr("RDM"));
    m_groupingHeading->setText(tr("Grouping"));
    m_placementHeading->setText(tr("Placement"));
    m_appearanceHeading->setText(tr("Appearance"));
    m_dimmingHeading->setText(tr("Dimming"));
    m_daliHeading->setText(tr("DALI"));
    m_typeCaption->setText(tr("Type"));
    m_nameCaption->setText(tr("Name"));
    m_numberCaption->setText(tr("Number"));
    m_effectOrderCaption->setText(tr("Effect order"));
    m_uidCaption->setText(tr("UID"));
    m_spaceCaption->setText(tr("Space"));
    m_xCaption->setText(tr("X"));
    m_yCaption->setText(tr("Y"));
    m_shapeCaption->setText(tr("Shape"));
    m_widthCaption->setText(tr("Width"));
    m_heightCaption->setText(tr("Height"));
    m_angleCaption->setText(tr("Angle"));
    m_maxIntensityCaption->setText(tr("Maximum intensity"));
    m_dimmerCurveCaption->setText(tr("Dimmer curve"));
    m_minCtCaption->setText(tr("Minimum CT"));
    m_maxCtCaption->setText(tr("Maximum CT"));
    m_noGroupsLabel->setText(tr("There are no groups for this selection."));
    m_propertiesButton->setText(tr("Properties"));
    m_shapeItems->retranslate();
    m_dimmerCurveItems->retranslate();
    if (model())
        m_uidLabel->setText(uidText(model()->value(FixturePropertyModel::RdmUids)));
}
