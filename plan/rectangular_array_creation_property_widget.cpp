#include "plan/rectangular_array_creation_property_widget.h"

#include "plan/array_creation_tool_model_access.h"
#include "plan/property_change_batch.h"

#include "widgets/tovik_segmented_control.h"

#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/rotation_spin_box.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

RectangularArrayCreationPropertyWidget::RectangularArrayCreationPropertyWidget(
    TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(engine, parent)
{
    build();
    connectEditors();
    attachModel(ArrayCreationToolModelAccess::of(engine));
}

void RectangularArrayCreationPropertyWidget::build()
{
    buildSharedEditors();
    m_gridY = makeCountBox();
    m_xSpacing = makeLengthBox(0, 9999);
    m_ySpacing = makeLengthBox(0, 9999);
    m_startCorner = makeSegments({3, 9, 6, 12});
    m_direction = makeSegments({0, 1, 2, 3});

    m_gridHeading = addHeading(0);
    m_spaceLabel = addRow(1, m_space);
    m_xLabel = addRow(2, m_x);
    m_yLabel = addRow(3, m_y);
    m_countLabel = addRow(4, m_count);
    m_gridYLabel = addRow(5, m_gridY);
    m_angleLabel = addRow(6, m_angle);
    m_fixtureHeading = addHeading(7);
    m_xSpacingLabel = addRow(8, m_xSpacing);
    m_ySpacingLabel = addRow(9, m_ySpacing);
    m_shapeLabel = addRow(10, m_shape);
    m_widthLabel = addRow(11, m_width);
    m_heightLabel = addRow(12, m_height);
    m_fixtureAngleLabel = addRow(13, m_fixtureAngle);
    m_topologyHeading = addHeading(14);
    m_startCornerLabel = addRow(15, m_startCorner, Qt::AlignLeft);
    m_directionLabel = addRow(16, m_direction, Qt::AlignLeft);
    finishLayout(17);

    QWidget* order[] = {m_space,       m_x,        m_y,     m_count, m_gridY,  m_angle,
                        m_xSpacing,    m_ySpacing, m_shape, m_width, m_height, m_fixtureAngle,
                        m_startCorner, m_direction};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void RectangularArrayCreationPropertyWidget::connectEditors()
{
    connectSharedEditors();
    connect(m_x, &LengthSpinBox::valueChanged, this,
            [this](double x) { commitCorner(QPointF(x, m_y->value()), FixtureArray::XKey); });
    connect(m_y, &LengthSpinBox::valueChanged, this,
            [this](double y) { commitCorner(QPointF(m_x->value(), y), FixtureArray::YKey); });
    connect(m_count, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int columns) { commitKeepingCorner(FixtureArray::WidthKey, columns); });
    connect(m_gridY, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int rows) { commitKeepingCorner(FixtureArray::HeightKey, rows); });
    connect(m_xSpacing, &LengthSpinBox::valueChanged, this,
            [this](double gap) { commitKeepingCorner(FixtureArray::XSpacingKey, gap); });
    connect(m_ySpacing, &LengthSpinBox::valueChanged, this,
            [this](double gap) { commitKeepingCorner(FixtureArray::YSpacingKey, gap); });
    connect(m_startCorner, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        setPropertyValue(FixtureArray::StartCornerKey,
                         QVariant::fromValue(Zelkor::Edge(m_startCorner->itemData(index).toInt())));
    });
    connect(m_direction, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        setPropertyValue(FixtureArray::DirectionKey,
                         QVariant::fromValue(FixtureArray::Direction(index)));
    });
}

QPointF RectangularArrayCreationPropertyWidget::shownCorner() const
{
    return QPointF(m_x->value(), m_y->value());
}

void RectangularArrayCreationPropertyWidget::commitCorner(const QPointF& corner, int key)
{
    const AbstractPropertyModel* current = model();
    if (!current)
        return;
    const QPointF centre = FixtureArray::centreFromCorner(*current, corner, {});
    setPropertyValue(key, key == FixtureArray::XKey ? centre.x() : centre.y());
}

void RectangularArrayCreationPropertyWidget::commitEditorValue(int key, double value)
{
    if (std::isfinite(value))
        commitKeepingCorner(key, int(value));
}

void RectangularArrayCreationPropertyWidget::commitKeepingCorner(int key, const QVariant& value)
{
    ArrayCreationToolModelAccess* access = modelAccess();
    if (!access || !model())
        return;
    const QPointF corner = shownCorner();
    PropertyChangeBatch batch(*access);
    batch.set(key, value);
    batch.set(FixtureArray::LocalPositionKey,
              FixtureArray::centreFromCorner(*model(), corner, batch.pending()));
}

void RectangularArrayCreationPropertyWidget::refreshCorner()
{
    const AbstractPropertyModel* current = model();
    if (!current)
        return;
    const QPointF corner = FixtureArray::cornerFromCentre(
        *current, current->value(FixtureArray::LocalPositionKey).toPointF());
    setLengthValue(m_x, corner.x());
    setLengthValue(m_y, corner.y());
}

void RectangularArrayCreationPropertyWidget::setEditorValue(int key, const QVariant& value)
{
    switch (key) {
    case FixtureArray::AvailableExtentKey:
        setLengthRange(value);
        break;
    case FixtureArray::XKey:
    case FixtureArray::YKey:
    case FixtureArray::LocalPositionKey:
    case FixtureArray::GlobalPositionKey:
    case FixtureArray::FixtureTypeKey:
        refreshCorner();
        break;
    case FixtureArray::SizeKey: {
        const QSize size = value.toSize();
        setIntValue(m_count, value.isValid() ? QVariant(size.width()) : QVariant());
        setIntValue(m_gridY, value.isValid() ? QVariant(size.height()) : QVariant());
        refreshCorner();
        break;
    }
    case FixtureArray::WidthKey:
        setIntValue(m_count, value);
        refreshCorner();
        break;
    case FixtureArray::HeightKey:
        setIntValue(m_gridY, value);
        refreshCorner();
        break;
    case FixtureArray::XSpacingKey:
        setLengthValue(m_xSpacing, value);
        break;
    case FixtureArray::YSpacingKey:
        setLengthValue(m_ySpacing, value);
        break;
    case FixtureArray::StartCornerKey:
        setSegmentByValue(m_startCorner, value);
        break;
    case FixtureArray::AngleKey:
        setSharedEditorValue(key, value);
        refreshCorner();
        break;
    default:
        setSharedEditorValue(key, value);
        break;
    }
}

void RectangularArrayCreationPropertyWidget::setEditorFlags(int key,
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
    case FixtureArray::HeightKey:
        setEnabledAndVisible(m_gridY, m_gridYLabel, flags);
        break;
    case FixtureArray::AngleKey:
        setEnabledAndVisible(m_angle, m_angleLabel, flags);
        break;
    case FixtureArray::FixtureAngleKey:
        setEnabledAndVisible(m_fixtureAngle, m_fixtureAngleLabel, flags);
        break;
    case FixtureArray::StartCornerKey:
        setEnabledAndVisible(m_startCorner, m_startCornerLabel, flags);
        break;
    case FixtureArray::DirectionKey:
        setEnabledAndVisible(m_direction, m_directionLabel, flags);
        break;
    default:
        break;
    }
}

void RectangularArrayCreationPropertyWidget::updateIcons()
{
    setSegmentIcons(m_direction, palette(), &directionIcon);
    setSegmentIcons(m_startCorner, palette(), &startCornerIcon);
}

void RectangularArrayCreationPropertyWidget::retranslate()
{
    const auto own = [](const char* text) {
        return QCoreApplication::translate("RectangularArrayCreationPropertyWidget", text);
    };
    const auto shared = [](const char* text) {
        return QCoreApplication::translate("ArrayCreationPropertyWidget", text);
    };
    m_gridHeading->setText(
        own(QT_TRANSLATE_NOOP("RectangularArrayCreationPropertyWidget", "Grid")));
    m_fixtureHeading->setText(
        own(QT_TRANSLATE_NOOP("RectangularArrayCreationPropertyWidget", "Fixture")));
    m_topologyHeading->setText(
        own(QT_TRANSLATE_NOOP("RectangularArrayCreationPropertyWidget", "Topology")));
    m_countLabel->setText(shared(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Grid X")));
    m_gridYLabel->setText(shared(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Grid Y")));
    m_xSpacingLabel->setText(shared(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "X spacing")));
    m_ySpacingLabel->setText(shared(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Y spacing")));
    m_startCornerLabel->setText(
        shared(QT_TRANSLATE_NOOP("ArrayCreationPropertyWidget", "Start corner")));
    retranslateSharedLabels();
    setSegmentTips(m_direction, &directionName);
    setSegmentTips(m_startCorner, &startCornerName);
}
