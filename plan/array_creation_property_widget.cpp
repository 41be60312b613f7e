#include "plan/array_creation_property_widget.h"

#include "plan/array_creation_tool_model_access.h"

#include "widgets/style_engine_services.h"
#include "widgets/theme_fonts.h"
#include "widgets/tovik_length_strategy.h"
#include "widgets/tovik_segmented_control.h"

#include "archive/name_tables.h"
#include "zelkor_widgets/enum_combo.h"
#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/rotation_spin_box.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace {

QString panelText(const char* text)
{
    return QCoreApplication::translate("ArrayCreationPropertyWidget", text);
}

std::shared_ptr<Zelkor::LengthStrategy> panelLengthStrategy(const TovikAppEngine& engine)
{
    // The engine owns the strategy and outlives the panels: the handle shares no ownership.
    TovikLengthStrategy* strategy = engineLengthStrategy(engine);
    if (!strategy)
        return std::make_shared<TovikLengthStrategy>();
    return std::shared_ptr<Zelkor::LengthStrategy>(std::shared_ptr<void>(), strategy);
}

} // namespace

ArrayCreationPropertyWidget::ArrayCreationPropertyWidget(TovikAppEngine& engine, QWidget* parent)
    : AbstractPropertyWidget(parent), m_engine(engine), m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setColumnStretch(1, 1);
}

ArrayCreationPropertyWidget::~ArrayCreationPropertyWidget() = default;

int ArrayCreationPropertyWidget::normalisedAngle(int angle)
{
    const int remainder = angle % 360;
    return remainder < 0 ? remainder + 360 : remainder;
}

int ArrayCreationPropertyWidget::steppedAngle(int angle, int step)
{
    const int normalised = normalisedAngle(angle);
    if (step <= 0)
        return normalised;
    const int stepped = int(std::lround(double(normalised) / step)) * step;
    return stepped == 360 ? 0 : stepped;
}

void ArrayCreationPropertyWidget::attachModel(ArrayCreationToolModelAccess* access)
{
    // Only a model still alive can be disconnected.
    if (m_access && model())
        disconnect(&m_access->propertyModel(), SIGNAL(multipleValuesChanged(PropertyChangeMap)),
                   this, SLOT(setEditorValues(PropertyChangeMap)));
    m_access = access;
    if (access)
        prepareModel(access);
    setModel(access ? &access->propertyModel() : nullptr);
    if (access)
        connect(&access->propertyModel(), SIGNAL(multipleValuesChanged(PropertyChangeMap)), this,
                SLOT(setEditorValues(PropertyChangeMap)));
}

void ArrayCreationPropertyWidget::prepareModel(ArrayCreationToolModelAccess* model)
{
    if (m_space && model && model->spaceModel())
        m_space->setModel(model->spaceModel());
}

void ArrayCreationPropertyWidget::updateIcons() {}

void ArrayCreationPropertyWidget::setEditorValues(const PropertyChangeMap& values)
{
    for (const auto& [key, value] : values)
        setEditorValue(key, value);
}

void ArrayCreationPropertyWidget::commitEditorValue(int key, double value)
{
    if (std::isfinite(value))
        setPropertyValue(key, uint(int(value)));
}

QLabel* ArrayCreationPropertyWidget::addRow(int row, QWidget* editor, Qt::Alignment alignment)
{
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // In the narrow panel a long label goes on in a second line, leaving the editors the room
    // to show their values whole (a space's name in the combo box).
    label->setWordWrap(true);
    label->setBuddy(editor);
    m_layout->addWidget(label, row, 0);
    m_layout->addWidget(editor, row, 1, alignment);
    return label;
}

QLabel* ArrayCreationPropertyWidget::addHeading(int row)
{
    auto* heading = new QLabel(this);
    heading->setFont(headingFont());
    m_layout->addWidget(heading, row, 0, 1, 2);
    return heading;
}

void ArrayCreationPropertyWidget::finishLayout(int rows)
{
    m_layout->setRowStretch(rows, 1);
}

LengthSpinBox* ArrayCreationPropertyWidget::makeLengthBox(double minimum, double maximum)
{
    auto* box = new LengthSpinBox(panelLengthStrategy(m_engine), this);
    box->setRange(minimum, maximum);
    box->widget()->setKeyboardTracking(false);
    return box;
}

QSpinBox* ArrayCreationPropertyWidget::makeCountBox()
{
    auto* box = new QSpinBox(this);
    box->setRange(1, 2000);
    box->setKeyboardTracking(false);
    return box;
}

TovikSegmentedControl* ArrayCreationPropertyWidget::makeSegments(std::initializer_list<int> values)
{
    auto* segments = new TovikSegmentedControl(this);
    for (const int value : values)
        segments->addIconItem(QIcon(), value);
    return segments;
}

void ArrayCreationPropertyWidget::buildSharedEditors()
{
    m_space = new QComboBox(this);
    m_space->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_x = makeLengthBox(-9999, 9999);
    m_y = makeLengthBox(-9999, 9999);
    m_count = makeCountBox();
    m_angle = new RotationSpinBox(this);
    m_angle->setKeyboardTracking(false);
    m_shape = new QComboBox(this);
    m_shape->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    // The items hold the shape's stored number.
    m_shapeItems =
        std::make_unique<EnumCombo<int, ElementShapeCount>>(m_shape, &Archive::elementShapeName);
    m_width = makeLengthBox(40, 10240);
    m_height = makeLengthBox(40, 10240);
    m_fixtureAngle = new RotationSpinBox(this);
    m_fixtureAngle->setSingleStep(m_fixtureAngleStep);
    m_fixtureAngle->setKeyboardTracking(false);
}

void ArrayCreationPropertyWidget::connectSharedEditors()
{
    connect(m_space, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(FixtureArray::SpaceKey, m_space->itemData(index, 257).toInt());
    });
    connect(m_angle, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { commitAngle(value); });
    connect(m_shape, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(FixtureArray::FixtureShapeKey, m_shape->itemData(index).toInt());
    });
    connect(m_width, &LengthSpinBox::valueChanged, this,
            [this](double value) { commitEditorValue(FixtureArray::FixtureWidthKey, value); });
    connect(m_height, &LengthSpinBox::valueChanged, this,
            [this](double value) { commitEditorValue(FixtureArray::FixtureHeightKey, value); });
    connect(m_fixtureAngle, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { commitFixtureAngle(value); });
}

void ArrayCreationPropertyWidget::retranslateSharedLabels()
{
    m_spaceLabel->setText(panelText(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Space")));
    m_xLabel->setText(panelText(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "X")));
    m_yLabel->setText(panelText(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Y")));
    m_angleLabel->setText(panelText(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Angle")));
    m_shapeLabel->setText(panelText(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Shape")));
    m_widthLabel->setText(panelText(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Width")));
    m_heightLabel->setText(panelText(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Height")));
    m_fixtureAngleLabel->setText(
        panelText(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Angle")));
    m_directionLabel->setText(
        panelText(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Direction")));
    if (m_shapeItems)
        m_shapeItems->retranslate();
}

void ArrayCreationPropertyWidget::commitAngle(int value)
{
    setPropertyValue(FixtureArray::AngleKey, uint(normalisedAngle(value)));
}

void ArrayCreationPropertyWidget::commitFixtureAngle(int value)
{
    const int angle = steppedAngle(value, m_fixtureAngleStep);
    if (angle != value) {
        const QSignalBlocker blocker(m_fixtureAngle);
        m_fixtureAngle->setValue(angle);
    }
    setPropertyValue(FixtureArray::FixtureAngleKey, uint(angle));
}

void ArrayCreationPropertyWidget::setSegmentByValue(TovikSegmentedControl* editor,
                                                    const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    int found = -1;
    bool valid = false;
    const int wanted = value.toInt(&valid);
    for (int i = 0; valid && i < editor->count() && found < 0; ++i)
        if (editor->itemData(i).toInt() == wanted)
            found = i;
    editor->setCurrentIndex(found);
}

void ArrayCreationPropertyWidget::setEnabledAndVisible(QWidget* editor, QLabel* label,
                                                       AbstractPropertyModel::Flags flags)
{
    editor->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
    const bool visible = flags.testFlag(AbstractPropertyModel::Visible);
    editor->setVisible(visible);
    if (label)
        label->setVisible(visible);
}

void ArrayCreationPropertyWidget::setSegmentTips(TovikSegmentedControl* editor,
                                                 QString (*name)(int))
{
    for (int i = 0; i < editor->count(); ++i)
        editor->setItemToolTip(i, name(editor->itemData(i).toInt()));
}

void ArrayCreationPropertyWidget::setSegmentIcons(TovikSegmentedControl* editor,
                                                  const QPalette& palette,
                                                  QIcon (*icon)(const QPalette&, int))
{
    for (int i = 0; i < editor->count(); ++i)
        editor->setItemIcon(i, icon(palette, editor->itemData(i).toInt()));
}

void ArrayCreationPropertyWidget::setLengthRange(const QVariant& extent)
{
    const QSize size = extent.toSize();
    m_x->setRange(0, size.width());
    m_y->setRange(0, size.height());
}

bool ArrayCreationPropertyWidget::setSharedEditorValue(int key, const QVariant& value)
{
    switch (key) {
    case FixtureArray::SpaceKey:
        setComboValue(m_space, value, 257);
        return true;
    case FixtureArray::FixtureDimensionsKey: {
        const QSizeF size = value.toSizeF();
        setLengthValue(m_width, value.isValid() ? QVariant(size.width()) : QVariant());
        setLengthValue(m_height, value.isValid() ? QVariant(size.height()) : QVariant());
        return true;
    }
    case FixtureArray::FixtureWidthKey:
        setLengthValue(m_width, value);
        return true;
    case FixtureArray::FixtureHeightKey:
        setLengthValue(m_height, value);
        return true;
    case FixtureArray::FixtureShapeKey: {
        const QSignalBlocker blocker(m_shape);
        bool valid = false;
        const int shape = value.toInt(&valid);
        m_shape->setCurrentIndex(valid ? m_shape->findData(shape) : -1);
        return true;
    }
    case FixtureArray::AngleKey:
        setIntValue(m_angle, value);
        return true;
    case FixtureArray::FixtureAngleKey:
        setIntValue(m_fixtureAngle, value);
        return true;
    case FixtureArray::DirectionKey:
        setSegmentByValue(m_direction, value);
        return true;
    default:
        return false;
    }
}
