#include "plan/circular_array_creation_property_widget.h"

#include "plan/array_creation_tool_model_access.h"

#include "widgets/tovik_segmented_control.h"

#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/rotation_spin_box.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

CircularArrayCreationPropertyWidget::CircularArrayCreationPropertyWidget(TovikAppEngine& engine,
                                                                         QWidget* parent)
    : TranslatableWidget(engine, parent)
{
    build();
    connectEditors();
    attachModel(ArrayCreationToolModelAccess::of(engine));
}

void CircularArrayCreationPropertyWidget::build()
{
    buildSharedEditors();
    m_x->setRange(0, 9999);
    m_y->setRange(0, 9999);
    m_radius = makeLengthBox(0, 9999);
    m_direction = makeSegments({5, 6});

    m_circleHeading = addHeading(0);
    m_spaceLabel = addRow(1, m_space);
    m_xLabel = addRow(2, m_x);
    m_yLabel = addRow(3, m_y);
    m_countLabel = addRow(4, m_count);
    m_radiusLabel = addRow(5, m_radius);
    m_angleLabel = addRow(6, m_angle);
    m_fixtureHeading = addHeading(7);
    m_shapeLabel = addRow(8, m_shape);
    m_widthLabel = addRow(9, m_width);
    m_heightLabel = addRow(10, m_height);
    m_fixtureAngleLabel = addRow(11, m_fixtureAngle);
    m_topologyHeading = addHeading(12);
    m_directionLabel = addRow(13, m_direction, Qt::AlignLeft);
    finishLayout(14);

    QWidget* order[] = {m_space, m_x,     m_y,      m_count,        m_radius,   m_angle,
                        m_shape, m_width, m_height, m_fixtureAngle, m_direction};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void CircularArrayCreationPropertyWidget::connectEditors()
{
    connectSharedEditors();
    connect(m_x, &LengthSpinBox::valueChanged, this,
            [this](double x) { setPropertyValue(FixtureArray::XKey, x); });
    connect(m_y, &LengthSpinBox::valueChanged, this,
            [this](double y) { setPropertyValue(FixtureArray::YKey, y); });
    connect(m_radius, &LengthSpinBox::valueChanged, this,
            [this](double radius) { setPropertyValue(FixtureArray::RadiusKey, radius); });
    connect(m_count, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int count) { setPropertyValue(FixtureArray::WidthKey, count); });
    connect(m_direction, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        setPropertyValue(FixtureArray::DirectionKey, QVariant::fromValue(FixtureArray::Direction(
                                                         m_direction->itemData(index).toInt())));
    });
}

void CircularArrayCreationPropertyWidget::setEditorValue(int key, const QVariant& value)
{
    switch (key) {
    case FixtureArray::AvailableExtentKey: {
        setLengthRange(value);
        const QSize size = value.toSize();
        m_radius->setRange(0, std::min(size.width(), size.height()) / 2);
        break;
    }
    case FixtureArray::XKey:
        setLengthValue(m_x, value);
        break;
    case FixtureArray::YKey:
        setLengthValue(m_y, value);
        break;
    case FixtureArray::LocalPositionKey:
        showCentre(value);
        break;
    // A drag moves the centre as the global position (in one batch that names no local key).
    case FixtureArray::GlobalPositionKey:
        if (model())
            showCentre(model()->value(FixtureArray::LocalPositionKey));
        break;
    case FixtureArray::SizeKey:
        setIntValue(m_count, value.isValid() ? QVariant(value.toSize().width()) : QVariant());
        break;
    case FixtureArray::WidthKey:
        setIntValue(m_count, value);
        break;
    case FixtureArray::RadiusKey:
        setLengthValue(m_radius, value);
        break;
    default:
        setSharedEditorValue(key, value);
        break;
    }
}

void CircularArrayCreationPropertyWidget::showCentre(const QVariant& centre)
{
    const QPointF point = centre.toPointF();
    setLengthValue(m_x, centre.isValid() ? QVariant(point.x()) : QVariant());
    setLengthValue(m_y, centre.isValid() ? QVariant(point.y()) : QVariant());
}

void CircularArrayCreationPropertyWidget::setEditorFlags(int key,
                                                         AbstractPropertyModel::Flags flags)
{
    switch (key) {
    case FixtureArray::FixtureShapeKey:
        setEnabledAndVisible(m_shape, m_shapeLabel, flags);
        break;
    case FixtureArray::XKey:
        setEnabledAndVisible(m_x, m_xLabel, flags);
        break;
    case FixtureArray::YKey:
        setEnabledAndVisible(m_y, m_yLabel, flags);
        break;
    case FixtureArray::WidthKey:
        setEnabledAndVisible(m_count, m_countLabel, flags);
        break;
    // The circle has no rows: the rows' flags govern the radius row.
    case FixtureArray::HeightKey:
        setEnabledAndVisible(m_radius, m_radiusLabel, flags);
        break;
    case FixtureArray::AngleKey:
        setEnabledAndVisible(m_angle, m_angleLabel, flags);
        break;
    case FixtureArray::FixtureAngleKey:
        setEnabledAndVisible(m_fixtureAngle, m_fixtureAngleLabel, flags);
        break;
    case FixtureArray::DirectionKey:
        setEnabledAndVisible(m_direction, m_directionLabel, flags);
        break;
    default:
        break;
    }
}

void CircularArrayCreationPropertyWidget::updateIcons()
{
    setSegmentIcons(m_direction, palette(), &directionIcon);
}

void CircularArrayCreationPropertyWidget::retranslate()
{
    const auto own = [](const char* text) {
        return QCoreApplication::translate("CircularArrayCreationPropertyWidget", text);
    };
    m_circleHeading->setText(
        own(QT_TRANSLATE_NOOP("CircularArrayCreationPropertyWidget", "Circle")));
    m_fixtureHeading->setText(
        own(QT_TRANSLATE_NOOP("CircularArrayCreationPropertyWidget", "Fixture")));
    m_topologyHeading->setText(
        own(QT_TRANSLATE_NOOP("CircularArrayCreationPropertyWidget", "Topology")));
    m_countLabel->setText(
        own(QT_TRANSLATE_NOOP("CircularArrayCreationPropertyWidget", "Fixture count")));
    m_radiusLabel->setText(QCoreApplication::translate(
        "ArrayCreationPropertyWidget", QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Radius")));
    retranslateSharedLabels();
    setSegmentTips(m_direction, &directionName);
}
