#include "property_models/array_creation_tool_property_model.h"

#include "models/item_model_engine_services.h"
#include "models/space_filter_model.h"
#include "models/space_model.h"

#include "plan/array_creation_tool_undo_access.h"

#include "widgets/fixture_painter_access.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture_model_spec.h"
#include "model/layout.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::uint32_t canvasLayoutId = 0;

bool isFinite(double value)
{
    return std::isfinite(value);
}

// Degrees kept to 16 bits as the record stores them; 0 for what no angle can be.
std::uint16_t toAngle(double degrees)
{
    if (!isFinite(degrees) || std::abs(degrees) >= 9.0e18)
        return 0;
    return std::uint16_t(std::int64_t(degrees));
}

// A length or count cut to a whole number within 32 bits.
std::int32_t toWhole(double value)
{
    if (!isFinite(value))
        return 0;
    return std::int32_t(
        std::max<double>(INT32_MIN, std::min<double>(INT32_MAX, std::trunc(value))));
}

bool sameCoordinate(double a, double b)
{
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool sameSpacing(double a, double b)
{
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

// The value as the model would store it, so that it compares with what value() answers.
QVariant normalised(int key, const QVariant& value)
{
    switch (key) {
    case FixtureArray::SpaceKey:
        return QVariant(std::uint32_t(std::int32_t(value.toLongLong())));
    case FixtureArray::ShapeKey:
        return QVariant::fromValue(FixtureArray::Shape(value.toInt()));
    case FixtureArray::FixtureTypeKey:
        return value.canConvert<FixtureModelKey>()
                   ? QVariant::fromValue(value.value<FixtureModelKey>())
                   : value;
    case FixtureArray::FixtureDimensionsKey:
    case FixtureArray::SizeKey:
        return QVariant(value.toSize());
    case FixtureArray::FixtureWidthKey:
    case FixtureArray::FixtureHeightKey:
    case FixtureArray::FixtureShapeKey:
    case FixtureArray::WidthKey:
    case FixtureArray::HeightKey:
        return QVariant(int(toWhole(value.toDouble())));
    case FixtureArray::XKey:
    case FixtureArray::YKey:
    case FixtureArray::XSpacingKey:
    case FixtureArray::YSpacingKey:
    case FixtureArray::RadiusKey:
        return QVariant(value.toDouble());
    case FixtureArray::LocalPositionKey:
    case FixtureArray::GlobalPositionKey:
        return QVariant(value.toPointF());
    case FixtureArray::SpacingKey:
        return QVariant(value.toSizeF());
    case FixtureArray::AngleKey:
    case FixtureArray::FixtureAngleKey:
        return QVariant(int(toAngle(value.toDouble())));
    case FixtureArray::StartCornerKey:
        return QVariant::fromValue(Zelkor::Edge(value.toUInt()));
    case FixtureArray::DirectionKey:
        return QVariant::fromValue(FixtureArray::Direction(value.toInt()));
    }
    return value;
}

// The cell of the first line and column at the start corner, and the walk away from it.
struct GridWalk
{
    bool fromRight = false;
    bool fromBottom = false;
    bool byRows = true;
    bool snake = true;
};

GridWalk gridWalk(Zelkor::Corner corner, FixtureArray::Direction direction)
{
    GridWalk walk;
    walk.fromRight = corner == Zelkor::TopRight || corner == Zelkor::BottomRight;
    walk.fromBottom = corner == Zelkor::BottomLeft || corner == Zelkor::BottomRight;
    const int mode =
        direction >= FixtureArray::VerticalSnake && direction <= FixtureArray::VerticalParallel
            ? int(direction)
            : int(FixtureArray::HorizontalSnake);
    walk.byRows = mode == FixtureArray::HorizontalSnake || mode == FixtureArray::HorizontalParallel;
    walk.snake = mode == FixtureArray::HorizontalSnake || mode == FixtureArray::VerticalSnake;
    return walk;
}

} // namespace

ArrayCreationToolPropertyModel::ArrayCreationToolPropertyModel(TovikAppEngine& engine,
                                                               QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine),
      m_stateText(std::make_unique<TovikStateText>()),
      m_errorStatus(std::make_unique<FixtureArray::ErrorStatus>())
{
    registerFixtureArrayMetaTypes();
    connect(m_errorStatus.get(), &FixtureArray::ErrorStatus::errorDisplayChanged, this,
            &ArrayCreationToolPropertyModel::updateStateText);
    connectStates();
    if (FixturePainterAccess* painter = FixturePainterAccess::of(engine))
        connect(painter, &FixturePainterAccess::policyChanged, this,
                &ArrayCreationToolPropertyModel::onPainterPolicyChanged);
    SpaceModel* spaces = engineSpaceModel(engine);
    GeometryCache* cache = engineGeometryCache(engine);
    if (spaces && cache) {
        m_spaceFilter = new SpaceFilterModel(*cache, this);
        m_spaceFilter->setSourceModel(spaces);
    }
    generatePlacements();
}

ArrayCreationToolPropertyModel::~ArrayCreationToolPropertyModel() = default;

QAbstractItemModel* ArrayCreationToolPropertyModel::spaceModel() const
{
    return m_spaceFilter;
}

void ArrayCreationToolPropertyModel::connectStates()
{
    TovikStateMachine& machine = m_engine.stateMachine();
    FixtureArrayPainterState* painter = machine.fixtureArrayPainter();
    if (!painter)
        return;
    painter->setToolStateText(m_stateText.get());
    connect(painter, &QState::entered, this, [this] { m_initialising = true; });
    connect(painter, &QState::exited, this, &ArrayCreationToolPropertyModel::onPainterExited);
    connect(machine.rectangularFixtureArrayPainter(), &QState::entered, this,
            &ArrayCreationToolPropertyModel::onRectangularEntered);
    connect(machine.circularFixtureArrayPainter(), &QState::entered, this,
            &ArrayCreationToolPropertyModel::onCircularEntered);
}

void ArrayCreationToolPropertyModel::onPainterExited()
{
    applyValue(FixtureArray::LocalPositionKey, QPointF(0, 0));
    applyValue(FixtureArray::SizeKey, QSize(1, 1));
    applyValue(FixtureArray::RadiusKey, 0.0);
    const auto layout = Archive::ConstObjectPtr<Layout>::find(canvasLayoutId);
    if (layout)
        applyValue(FixtureArray::SpaceKey, layout->getSpaceId());
    m_errorStatus->clear();
    // The status announces nothing when it is cleared: the state's texts and commit follow here.
    updateStateText();
}

void ArrayCreationToolPropertyModel::onRectangularEntered()
{
    m_array.shape = FixtureArray::Rectangle;
    applyValue(FixtureArray::DirectionKey, QVariant::fromValue(FixtureArray::HorizontalSnake));
}

void ArrayCreationToolPropertyModel::onCircularEntered()
{
    m_array.shape = FixtureArray::Circle;
    applyValue(FixtureArray::DirectionKey, QVariant::fromValue(FixtureArray::Clockwise));
}

void ArrayCreationToolPropertyModel::onPainterPolicyChanged()
{
    FixturePainterAccess* painter = FixturePainterAccess::of(m_engine);
    if (!painter)
        return;
    const FixtureModelKey key = painter->currentModelKey();
    if (key.isValid())
        setValue(FixtureArray::FixtureTypeKey, QVariant::fromValue(key));
}

void ArrayCreationToolPropertyModel::updateStateText()
{
    const bool tooMany = m_errorStatus->exceedsLimit();
    const bool outside = m_errorStatus->outsideSpace();
    m_stateText->setTitleText(tr("Painting fixture array..."));
    if (tooMany && outside)
        m_stateText->setTipText(
            tr("Exceeded maximum number of fixtures, and a fixture is outside the parent space."));
    else if (tooMany)
        m_stateText->setTipText(tr("Exceeded maximum number of fixtures."));
    else if (outside)
        m_stateText->setTipText(tr("A fixture is outside the parent space."));
    else
        m_stateText->setTipText(QString());
    if (FixtureArrayPainterState* painter = m_engine.stateMachine().fixtureArrayPainter())
        painter->commitAction()->setEnabled(!tooMany && !outside);
}

void ArrayCreationToolPropertyModel::retranslate()
{
    if (!m_stateText->title().isEmpty())
        updateStateText();
}

QVariant ArrayCreationToolPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case FixtureArray::SpaceKey:
        return QVariant(std::uint32_t(m_array.spaceId));
    case FixtureArray::AvailableExtentKey:
        return m_canvasSize;
    case FixtureArray::ShapeKey:
        return QVariant::fromValue(m_array.shape);
    case FixtureArray::FixtureTypeKey:
        return QVariant::fromValue(m_array.fixtureType);
    case FixtureArray::FixtureDimensionsKey:
        return QSize(m_array.fixtureWidth, m_array.fixtureHeight);
    case FixtureArray::FixtureWidthKey:
        return m_array.fixtureWidth;
    case FixtureArray::FixtureHeightKey:
        return m_array.fixtureHeight;
    case FixtureArray::FixtureSizeKey:
        return QSize(m_array.elementColumns * m_array.fixtureWidth,
                     m_array.elementRows * m_array.fixtureHeight);
    case FixtureArray::FixtureShapeKey:
        return int(m_array.fixtureShape);
    case FixtureArray::XKey:
        return m_array.localPosition.x();
    case FixtureArray::YKey:
        return m_array.localPosition.y();
    case FixtureArray::LocalPositionKey:
        return m_array.localPosition;
    case FixtureArray::GlobalPositionKey:
        return globalPosition();
    case FixtureArray::SizeKey:
        return QSize(m_array.width, m_array.height);
    case FixtureArray::WidthKey:
        return m_array.width;
    case FixtureArray::HeightKey:
        return m_array.height;
    case FixtureArray::SpacingKey:
        return m_array.spacing;
    case FixtureArray::XSpacingKey:
        return m_array.spacing.width();
    case FixtureArray::YSpacingKey:
        return m_array.spacing.height();
    case FixtureArray::RadiusKey:
        return m_array.radius;
    case FixtureArray::AngleKey:
        return int(m_array.angle);
    case FixtureArray::FixtureAngleKey:
        return int(m_array.fixtureAngle);
    case FixtureArray::StartCornerKey:
        return QVariant::fromValue(m_array.startCorner);
    case FixtureArray::DirectionKey:
        return QVariant::fromValue(m_array.direction);
    }
    return QVariant();
}

bool ArrayCreationToolPropertyModel::isEqualToCurrent(int propertyId, const QVariant& value) const
{
    return normalised(propertyId, value) == this->value(propertyId);
}

bool ArrayCreationToolPropertyModel::setValue(int propertyId, const QVariant& value)
{
    if (isEqualToCurrent(propertyId, value))
        return false;
    if (propertyId == FixtureArray::GlobalPositionKey &&
        FixtureArray::isValidPropertyValue(*this, propertyId, value))
        return route(FixtureArray::LocalPositionKey, toLocal(value.toPointF()));
    return route(propertyId, value);
}

bool ArrayCreationToolPropertyModel::route(int propertyId, const QVariant& value)
{
    if (m_undo && m_undo->isActive() && !m_initialising)
        return m_undo->pushProperty(propertyId, value);
    if (!FixtureArray::isValidPropertyValue(*this, propertyId, value))
        return false;
    return applyValue(propertyId, value);
}

bool ArrayCreationToolPropertyModel::offsetValue(int propertyId, const QVariant& delta)
{
    const QPointF& local = m_array.localPosition;
    switch (propertyId) {
    case FixtureArray::XKey:
        return route(propertyId, local.x() + delta.toDouble());
    case FixtureArray::YKey:
        return route(propertyId, local.y() + delta.toDouble());
    case FixtureArray::XSpacingKey:
        return route(propertyId, m_array.spacing.width() + delta.toDouble());
    case FixtureArray::YSpacingKey:
        return route(propertyId, m_array.spacing.height() + delta.toDouble());
    case FixtureArray::LocalPositionKey:
        return route(propertyId, local + delta.toPointF());
    case FixtureArray::GlobalPositionKey:
        return route(FixtureArray::LocalPositionKey, local + toLocalVector(delta.toPointF()));
    }
    return false;
}

bool ArrayCreationToolPropertyModel::setValues(const PropertyChangeMap& values)
{
    if (m_undo && m_undo->isActive() && !m_initialising)
        return m_undo->pushProperties(values);
    if (!FixtureArray::areValidPropertyValues(*this, values))
        return false;
    return applyValues(values);
}

void ArrayCreationToolPropertyModel::setUndoFramework(ArrayCreationToolUndoAccess* framework)
{
    m_undo = framework;
}

AbstractPropertyModel::Flags ArrayCreationToolPropertyModel::flags(int propertyId) const
{
    const Flags shown = AbstractPropertyModel::flags(propertyId);
    switch (propertyId) {
    case FixtureArray::HeightKey:
    case FixtureArray::XSpacingKey:
    case FixtureArray::YSpacingKey:
    case FixtureArray::StartCornerKey:
        return m_array.shape == FixtureArray::Rectangle ? shown : Flags();
    case FixtureArray::RadiusKey:
        return m_array.shape == FixtureArray::Circle ? shown : Flags();
    }
    return shown;
}

std::vector<int> ArrayCreationToolPropertyModel::propertyIds() const
{
    std::vector<int> ids;
    for (int id = FixtureArray::ShapeKey; id <= FixtureArray::DirectionKey; ++id)
        ids.push_back(id);
    return ids;
}

QString ArrayCreationToolPropertyModel::propertyName(int propertyId) const
{
    switch (propertyId) {
    case FixtureArray::SpaceKey:
        return tr("Space");
    case FixtureArray::ShapeKey:
        return tr("Shape");
    case FixtureArray::FixtureTypeKey:
        return tr("Fixture Type");
    case FixtureArray::FixtureWidthKey:
        return tr("Fixture Width");
    case FixtureArray::FixtureHeightKey:
        return tr("Fixture Height");
    case FixtureArray::FixtureSizeKey:
        return tr("Fixture Size");
    case FixtureArray::FixtureShapeKey:
        return tr("Fixture Shape");
    case FixtureArray::XKey:
        return tr("X");
    case FixtureArray::YKey:
        return tr("Y");
    case FixtureArray::LocalPositionKey:
        return tr("Local Position");
    case FixtureArray::GlobalPositionKey:
        return tr("Global Position");
    case FixtureArray::SizeKey:
        return tr("Size");
    case FixtureArray::WidthKey:
        return tr("Width");
    case FixtureArray::HeightKey:
        return tr("Height");
    case FixtureArray::SpacingKey:
        return tr("Spacing");
    case FixtureArray::XSpacingKey:
        return tr("X Spacing");
    case FixtureArray::YSpacingKey:
        return tr("Y Spacing");
    case FixtureArray::RadiusKey:
        return tr("Radius");
    case FixtureArray::AngleKey:
        return tr("Angle");
    case FixtureArray::FixtureAngleKey:
        return tr("Fixture Angle");
    case FixtureArray::StartCornerKey:
        return tr("Start Corner");
    case FixtureArray::DirectionKey:
        return tr("Direction");
    }
    return QString();
}

bool ArrayCreationToolPropertyModel::applyValues(const PropertyChangeMap& values)
{
    PropertyChangeMap changed;
    {
        const QSignalBlocker blocker(this);
        for (const auto& [key, value] : values)
            if (applyValue(key, value))
                changed.emplace(key, value);
    }
    if (changed.empty())
        return false;
    emit multipleValuesChanged(changed);
    return true;
}

bool ArrayCreationToolPropertyModel::applyValue(int propertyId, const QVariant& value)
{
    FixtureArray& array = m_array;
    switch (propertyId) {
    case FixtureArray::SpaceKey:
        return applySpace(value);
    case FixtureArray::ShapeKey:
        switch (value.toInt()) {
        case FixtureArray::Rectangle:
            m_engine.stateMachine().postEvent(new ActivateRectangleFixtureArrayPainterEvent);
            return true;
        case FixtureArray::Circle:
            m_engine.stateMachine().postEvent(new ActivateCircleFixtureArrayPainterEvent);
            return true;
        }
        return false;
    case FixtureArray::FixtureTypeKey:
        return applyFixtureType(value);
    case FixtureArray::FixtureDimensionsKey: {
        const QSize size = value.toSize();
        if (size == QSize(array.fixtureWidth, array.fixtureHeight))
            return false;
        array.fixtureWidth = size.width();
        array.fixtureHeight = size.height();
        refresh();
        for (int key : {4, 5, 6, 7})
            emitValueChanged(key);
        return true;
    }
    case FixtureArray::FixtureWidthKey:
    case FixtureArray::FixtureHeightKey: {
        std::int32_t& side =
            propertyId == FixtureArray::FixtureWidthKey ? array.fixtureWidth : array.fixtureHeight;
        const std::int32_t length = toWhole(value.toDouble());
        if (length == side)
            return false;
        side = length;
        refresh();
        for (int key : {propertyId, 4, 7})
            emitValueChanged(key);
        return true;
    }
    case FixtureArray::FixtureShapeKey: {
        const auto shape = ElementShape(std::uint8_t(value.toInt()));
        if (shape == array.fixtureShape)
            return false;
        array.fixtureShape = shape;
        refresh();
        emitValueChanged(propertyId);
        return true;
    }
    case FixtureArray::XKey:
        return applyLocalPosition(QPointF(value.toDouble(), array.localPosition.y()));
    case FixtureArray::YKey:
        return applyLocalPosition(QPointF(array.localPosition.x(), value.toDouble()));
    case FixtureArray::LocalPositionKey:
        return applyLocalPosition(value.toPointF());
    case FixtureArray::GlobalPositionKey:
        return applyLocalPosition(toLocal(value.toPointF()));
    case FixtureArray::SizeKey: {
        const QSize size = value.toSize();
        return applyCounts(size.width(), size.height(), propertyId);
    }
    case FixtureArray::WidthKey:
        return applyCounts(toWhole(value.toDouble()), array.height, propertyId);
    case FixtureArray::HeightKey:
        return applyCounts(array.width, toWhole(value.toDouble()), propertyId);
    case FixtureArray::SpacingKey: {
        const QSizeF spacing = value.toSizeF();
        if (!isFinite(spacing.width()) || !isFinite(spacing.height()) ||
            (sameSpacing(spacing.width(), array.spacing.width()) &&
             sameSpacing(spacing.height(), array.spacing.height())))
            return false;
        array.spacing = spacing;
        break;
    }
    case FixtureArray::XSpacingKey:
    case FixtureArray::YSpacingKey:
    case FixtureArray::RadiusKey: {
        const double number = value.toDouble();
        double& field = propertyId == FixtureArray::RadiusKey     ? array.radius
                        : propertyId == FixtureArray::XSpacingKey ? array.spacing.rwidth()
                                                                  : array.spacing.rheight();
        if (!isFinite(number) || number == field)
            return false;
        field = number;
        break;
    }
    case FixtureArray::AngleKey:
    case FixtureArray::FixtureAngleKey: {
        std::uint16_t& field =
            propertyId == FixtureArray::AngleKey ? array.angle : array.fixtureAngle;
        const std::uint16_t angle = toAngle(value.toDouble());
        if (angle == field)
            return false;
        field = angle;
        break;
    }
    case FixtureArray::StartCornerKey: {
        const auto corner = Zelkor::Edge(value.toUInt());
        if (corner == array.startCorner)
            return false;
        array.startCorner = corner;
        break;
    }
    case FixtureArray::DirectionKey: {
        const auto direction = FixtureArray::Direction(value.toInt());
        if (direction == array.direction)
            return false;
        array.direction = direction;
        break;
    }
    default:
        return false;
    }
    refresh();
    emitValueChanged(propertyId);
    return true;
}

bool ArrayCreationToolPropertyModel::applySpace(const QVariant& value)
{
    const auto spaceId = std::int32_t(value.toLongLong());
    if (spaceId == m_array.spaceId)
        return false;
    const QPointF global = globalPosition();
    m_array.spaceId = spaceId;
    m_array.localPosition = toLocal(global);
    m_errorStatus->setSpaceId(spaceId);
    m_errorStatus->updateContainment(m_placements, m_array.localPosition);
    updateAcceptedSpaces();
    emitValueChanged(FixtureArray::SpaceKey);
    emitValueChanged(FixtureArray::LocalPositionKey);
    return true;
}

bool ArrayCreationToolPropertyModel::applyFixtureType(const QVariant& value)
{
    if (!value.canConvert<FixtureModelKey>())
        return false;
    const auto key = value.value<FixtureModelKey>();
    if (key == m_array.fixtureType)
        return false;
    m_array.fixtureType = key;
    refresh();
    emitValueChanged(FixtureArray::FixtureTypeKey);
    takeModelData();
    m_errorStatus->updateLimit(m_array);
    // A new limit may end or start an excess of the array as it stands.
    m_errorStatus->updateFixtureCount(FixtureArray::fixtureCount(m_array));
    return true;
}

void ArrayCreationToolPropertyModel::takeModelData()
{
    const FixtureModelSpec spec =
        m_engine.fixtureLibrary().getFixtureModelData(m_array.fixtureType);
    // A type the library does not know keeps the fixture size the array has.
    if (!(spec.key == m_array.fixtureType))
        return;
    const std::pair<double, double> extent = spec.geometryExtent();
    const auto columns = std::int32_t(std::lround(extent.first));
    const auto rows = std::int32_t(std::lround(extent.second));
    const bool footprintChanged = columns != m_array.elementColumns || rows != m_array.elementRows;
    m_array.elementColumns = columns;
    m_array.elementRows = rows;
    const bool sizeChanged =
        spec.elementWidth != m_array.fixtureWidth || spec.elementHeight != m_array.fixtureHeight;
    if (sizeChanged) {
        m_array.fixtureWidth = spec.elementWidth;
        m_array.fixtureHeight = spec.elementHeight;
    }
    // The pitch follows the footprint too, so either change moves the placements.
    if (sizeChanged || footprintChanged)
        refresh();
    if (sizeChanged)
        emitValueChanged(FixtureArray::FixtureDimensionsKey);
    for (int key : {5, 6, 7})
        emitValueChanged(key);
    const auto shape = ElementShape(spec.elementShape);
    if (shape != m_array.fixtureShape) {
        m_array.fixtureShape = shape;
        refresh();
        emitValueChanged(FixtureArray::FixtureShapeKey);
    }
}

bool ArrayCreationToolPropertyModel::applyLocalPosition(const QPointF& position)
{
    if (!isFinite(position.x()) || !isFinite(position.y()))
        return false;
    if (sameCoordinate(position.x(), m_array.localPosition.x()) &&
        sameCoordinate(position.y(), m_array.localPosition.y()))
        return false;
    m_array.localPosition = position;
    refresh();
    emitValueChanged(FixtureArray::LocalPositionKey);
    return true;
}

bool ArrayCreationToolPropertyModel::applyCounts(int columns, int rows, int notifiedKey)
{
    if (columns == m_array.width && rows == m_array.height)
        return false;
    m_array.width = columns;
    m_array.height = rows;
    refresh();
    emitValueChanged(FixtureArray::SizeKey);
    m_errorStatus->updateFixtureCount(FixtureArray::fixtureCount(m_array));
    if (notifiedKey == FixtureArray::SizeKey) {
        emitValueChanged(FixtureArray::WidthKey);
        emitValueChanged(FixtureArray::HeightKey);
    } else {
        emitValueChanged(notifiedKey);
    }
    return true;
}

void ArrayCreationToolPropertyModel::refreshCanvasSize()
{
    const auto layout = Archive::ConstObjectPtr<Layout>::find(canvasLayoutId);
    if (!layout || layout->getSize() == m_canvasSize)
        return;
    m_canvasSize = layout->getSize();
    refresh();
    emitValueChanged(FixtureArray::AvailableExtentKey);
    if (m_array.spaceId == 0)
        m_errorStatus->setSpaceId(0);
}

void ArrayCreationToolPropertyModel::resetArray()
{
    m_array = FixtureArray();
    for (int id : propertyIds())
        emitValueChanged(id);
}

void ArrayCreationToolPropertyModel::refresh()
{
    generatePlacements();
    updateAcceptedSpaces();
    m_errorStatus->updateContainment(m_placements, m_array.localPosition);
}

void ArrayCreationToolPropertyModel::generatePlacements()
{
    m_placements.clear();
    const FixtureArray& array = m_array;
    if (array.shape == FixtureArray::Rectangle) {
        const std::optional<Zelkor::Corner> corner = Zelkor::cornerForEdges(int(array.startCorner));
        const std::int64_t columns = array.width;
        const std::int64_t rows = array.height;
        if (!corner || columns <= 0 || rows <= 0)
            return;
        const GridWalk walk = gridWalk(*corner, array.direction);
        const QPointF pitch(
            array.spacing.width() + double(array.elementColumns) * array.fixtureWidth,
            array.spacing.height() + double(array.elementRows) * array.fixtureHeight);
        const QTransform rotation = QTransform().rotate(array.angle);
        const double angle = std::uint16_t(array.angle + array.fixtureAngle);
        const std::int64_t lines = walk.byRows ? rows : columns;
        const std::int64_t cells = walk.byRows ? columns : rows;
        for (std::int64_t line = 0; line < lines; ++line) {
            const bool reversed = walk.snake && line % 2 == 1;
            for (std::int64_t cell = 0; cell < cells; ++cell) {
                if (m_placements.size() >= std::size_t(maximumPlacements))
                    return;
                const std::int64_t along = reversed ? cells - 1 - cell : cell;
                std::int64_t column = walk.byRows ? along : line;
                std::int64_t row = walk.byRows ? line : along;
                if (walk.fromRight)
                    column = columns - 1 - column;
                if (walk.fromBottom)
                    row = rows - 1 - row;
                const QPointF offset((double(column) - double(columns - 1) / 2) * pitch.x(),
                                     (double(row) - double(rows - 1) / 2) * pitch.y());
                m_placements.push_back({rotation.map(offset), angle});
            }
        }
    } else if (array.shape == FixtureArray::Circle) {
        const int count = std::min(array.width, maximumPlacements);
        const int sense = array.direction == FixtureArray::Clockwise       ? 1
                          : array.direction == FixtureArray::Anticlockwise ? -1
                                                                           : 0;
        for (int i = 0; i < count; ++i) {
            const double degrees = double(i) * sense * 360.0 / array.width + array.angle;
            const QPointF offset = QTransform().rotate(degrees).map(QPointF(0, -array.radius));
            const auto angle = std::int16_t(std::int64_t(array.fixtureAngle + degrees));
            m_placements.push_back({offset, double(angle)});
        }
    }
}

void ArrayCreationToolPropertyModel::updateAcceptedSpaces()
{
    const QPointF global = globalPosition();
    std::vector<QPointF> points;
    points.reserve(m_placements.size() + 1);
    for (const FixtureArrayPosition& placement : m_placements)
        points.push_back(placement.offset + global);
    points.push_back(global);
    GeometryCache* cache = engineGeometryCache(m_engine);
    m_acceptedSpaces = cache ? cache->getContainingSpaceIds(points) : bitvector();
    if (m_array.spaceId >= 0)
        Zelkor::setBit(m_acceptedSpaces, std::size_t(m_array.spaceId), true);
    if (m_spaceFilter)
        m_spaceFilter->setPoints(points, m_array.spaceId >= 0 ? std::uint32_t(m_array.spaceId)
                                                              : std::uint32_t(-1));
}

QPointF ArrayCreationToolPropertyModel::globalPosition() const
{
    if (m_array.spaceId < 0)
        return QPointF(0, 0);
    GeometryCache* cache = engineGeometryCache(m_engine);
    if (!cache)
        return m_array.localPosition;
    return cache->getTransform(std::uint32_t(m_array.spaceId)).map(m_array.localPosition);
}

QPointF ArrayCreationToolPropertyModel::toLocal(const QPointF& globalPoint) const
{
    GeometryCache* cache = engineGeometryCache(m_engine);
    if (!cache || m_array.spaceId < 0)
        return globalPoint;
    return cache->mapToSpace(globalPoint, std::uint32_t(m_array.spaceId));
}

QPointF ArrayCreationToolPropertyModel::toLocalVector(const QPointF& globalVector) const
{
    GeometryCache* cache = engineGeometryCache(m_engine);
    if (!cache || m_array.spaceId < 0)
        return globalVector;
    const QTransform inverse = cache->getTransform(std::uint32_t(m_array.spaceId)).inverted();
    return QTransform(inverse.m11(), inverse.m12(), inverse.m21(), inverse.m22(), 0, 0)
        .map(globalVector);
}
