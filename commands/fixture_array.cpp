#include "commands/fixture_array.h"

#include "widgets/theme_icons.h"

#include "operations/capacity_checks.h"
#include "operations/space_geometry.h"

#include "appengine/usage_tracker.h"
#include "project/fixture_library_access.h"

#include "model/fixture_model.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "archive/const_object_ptr.h"

#include <QSize>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Icon size of the array tool's choices, pixels.
constexpr int arrayIconSize = 24;

QVariant pendingOrModel(const AbstractPropertyModel& model, const PropertyChangeMap& pending,
                        int key)
{
    auto found = pending.find(key);
    return found != pending.end() ? found->second : model.value(key);
}

QIcon tintedArrayIcon(const QPalette& palette, const QString& name)
{
    if (name.isEmpty())
        return QIcon();
    return tintedThemeIcon(themeIconPath(name), palette, arrayIconSize);
}

} // namespace

int FixtureArray::fixtureCount(const FixtureArray& array)
{
    switch (array.shape) {
    case Rectangle: {
        // Counts up to 2^31 each: the product saturates instead of wrapping.
        const std::int64_t count = std::int64_t(array.width) * array.height;
        return int(std::max<std::int64_t>(INT32_MIN, std::min<std::int64_t>(INT32_MAX, count)));
    }
    case Circle:
        return array.width;
    }
    return 1;
}

bool FixtureArray::isValidAngle(const QVariant& value)
{
    bool ok = false;
    const double angle = value.toDouble(&ok);
    // Finite and within 64 bits before it is cut to 16.
    return ok && std::abs(angle) < 9.0e18 && std::uint16_t(std::int64_t(angle)) < 360;
}

bool FixtureArray::isValidCount(const QVariant& value)
{
    bool ok = false;
    const double count = value.toDouble(&ok);
    return ok && std::isfinite(count) && count >= 0 && count <= INT32_MAX;
}

bool FixtureArray::isValidRadius(const QVariant& value)
{
    bool ok = false;
    const double radius = value.toDouble(&ok);
    return ok && std::isfinite(radius) && radius > 0;
}

bool FixtureArray::isValidDirection(const AbstractPropertyModel& model, int direction)
{
    switch (model.value(ShapeKey).toInt()) {
    case Rectangle:
        return direction >= 0 && direction < 4;
    case Circle:
        return direction == Clockwise || direction == Anticlockwise;
    }
    return false;
}

namespace {

bool isFiniteNumber(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number);
}

bool isLength(const QVariant& value)
{
    return isFiniteNumber(value) && value.toDouble() >= 0;
}

bool isWholeNumber(const QVariant& value)
{
    bool ok = false;
    value.toLongLong(&ok);
    return ok;
}

bool isFinitePoint(const QVariant& value)
{
    if (!value.canConvert<QPointF>())
        return false;
    const QPointF point = value.toPointF();
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Both sides finite, not negative and at most the largest.
bool isExtent(const QVariant& value, double largest)
{
    if (!value.canConvert<QSizeF>())
        return false;
    const QSizeF size = value.toSizeF();
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() >= 0 &&
           size.height() >= 0 && size.width() <= largest && size.height() <= largest;
}

} // namespace

bool FixtureArray::isValidPropertyValue(const AbstractPropertyModel& model, int key,
                                        const QVariant& value)
{
    switch (key) {
    case SpaceKey:
    case ShapeKey:
    case FixtureShapeKey:
        return isWholeNumber(value);
    case FixtureTypeKey:
        return value.canConvert<FixtureModelKey>();
    case FixtureDimensionsKey:
    case SizeKey:
        return isExtent(value, INT32_MAX);
    case SpacingKey:
        return isExtent(value, std::numeric_limits<double>::max());
    case FixtureWidthKey:
    case FixtureHeightKey:
        return isLength(value) && value.toDouble() <= INT32_MAX;
    case XKey:
    case YKey:
        return isFiniteNumber(value);
    case LocalPositionKey:
    case GlobalPositionKey:
        return isFinitePoint(value);
    case XSpacingKey:
    case YSpacingKey:
        return isLength(value);
    case WidthKey:
    case HeightKey:
        return isValidCount(value);
    case RadiusKey:
        return isValidRadius(value);
    case AngleKey:
    case FixtureAngleKey:
        return isValidAngle(value);
    case StartCornerKey:
        return isWholeNumber(value) && isStartCorner(value.toInt());
    case DirectionKey:
        return isWholeNumber(value) && isValidDirection(model, value.toInt());
    }
    return true;
}

bool FixtureArray::isStartCorner(int edges)
{
    return Zelkor::cornerForEdges(edges).has_value();
}

bool FixtureArray::areValidPropertyValues(const AbstractPropertyModel& model,
                                          const PropertyChangeMap& values)
{
    return std::all_of(values.begin(), values.end(), [&model](const auto& entry) {
        return isValidPropertyValue(model, entry.first, entry.second);
    });
}

QPointF FixtureArray::cornerOffset(const AbstractPropertyModel& model,
                                   const PropertyChangeMap& pending)
{
    const double angle = pendingOrModel(model, pending, AngleKey).toDouble();
    const double columns = pendingOrModel(model, pending, WidthKey).toInt();
    const double rows = pendingOrModel(model, pending, HeightKey).toInt();
    double fixtureWidth = 0;
    double fixtureHeight = 0;
    QSizeF spacing;
    if (pending.empty()) {
        const QSize size = model.value(FixtureDimensionsKey).toSize();
        fixtureWidth = size.width();
        fixtureHeight = size.height();
        spacing = model.value(SpacingKey).toSizeF();
    } else {
        fixtureWidth = pendingOrModel(model, pending, FixtureWidthKey).toInt();
        fixtureHeight = pendingOrModel(model, pending, FixtureHeightKey).toInt();
        spacing = QSizeF(pendingOrModel(model, pending, XSpacingKey).toDouble(),
                         pendingOrModel(model, pending, YSpacingKey).toDouble());
    }
    const QPointF half((columns - 1) * (spacing.width() + fixtureWidth) + fixtureWidth,
                       (rows - 1) * (spacing.height() + fixtureHeight) + fixtureHeight);
    return QTransform().rotate(angle).map(half * 0.5);
}

QPointF FixtureArray::cornerFromCentre(const AbstractPropertyModel& model, const QPointF& centre)
{
    return centre - cornerOffset(model, {});
}

QPointF FixtureArray::centreFromCorner(const AbstractPropertyModel& model, const QPointF& corner,
                                       const PropertyChangeMap& pending)
{
    return corner + cornerOffset(model, pending);
}

FixtureArray::ErrorStatus::ErrorStatus(QObject* parent) : QObject(parent) {}

void FixtureArray::ErrorStatus::clear()
{
    m_exceedsLimit = false;
    m_outsideSpace = false;
}

void FixtureArray::ErrorStatus::updateLimit(const FixtureArray& array)
{
    const std::uint32_t modelId = UsageTracker::findFixtureModel(array.fixtureType);
    const auto projectModel = Archive::ConstObjectPtr<FixtureModel>::find(modelId);
    // A library type the project lacks joins it with the array: its elements count the same.
    const FixtureLibraryAccess* library = FixtureLibraryAccess::instance();
    const FixtureModel* model = projectModel ? &*projectModel
                                : library    ? library->findFixtureModel(array.fixtureType)
                                             : nullptr;
    if (!model) {
        m_limit = 0;
        return;
    }
    std::uint64_t limit =
        std::min(PendaxOperations::remainingCapacity(2), PendaxOperations::remainingCapacity(4));
    // A model without elements needs no element places.
    if (const std::size_t elements = model->elements().size())
        limit = std::min<std::uint64_t>(limit, PendaxOperations::remainingCapacity(3) / elements);
    m_limit = std::uint32_t(std::min<std::uint64_t>(limit, UINT32_MAX));
}

void FixtureArray::ErrorStatus::setSpaceId(int spaceId)
{
    m_spaceId = spaceId;
}

void FixtureArray::ErrorStatus::updateFixtureCount(int count)
{
    const bool exceeds = count >= 0 && m_limit < std::uint32_t(count);
    if (exceeds == m_exceedsLimit)
        return;
    m_exceedsLimit = exceeds;
    emit errorDisplayChanged();
}

void FixtureArray::ErrorStatus::updateContainment(
    const std::vector<FixtureArrayPlacement>& placements, const QPointF& localPosition)
{
    const bool outside =
        std::any_of(placements.begin(), placements.end(), [&](const FixtureArrayPlacement& at) {
            return !contains(at.offset + localPosition);
        });
    if (outside == m_outsideSpace)
        return;
    m_outsideSpace = outside;
    emit errorDisplayChanged();
}

bool FixtureArray::ErrorStatus::contains(const QPointF& point) const
{
    return PendaxOperations::spaceContainsPoint(point, std::uint32_t(m_spaceId));
}

QString shapeName(int shape)
{
    switch (shape) {
    case FixtureArray::Rectangle:
        return QObject::tr("Rectangle");
    case FixtureArray::Circle:
        return QObject::tr("Circle");
    }
    return QString();
}

QString directionName(int direction)
{
    switch (direction) {
    case FixtureArray::HorizontalSnake:
        return QObject::tr("Horizontal snake");
    case FixtureArray::VerticalSnake:
        return QObject::tr("Vertical snake");
    case FixtureArray::HorizontalParallel:
        return QObject::tr("Horizontal parallel");
    case FixtureArray::VerticalParallel:
        return QObject::tr("Vertical parallel");
    case FixtureArray::Clockwise:
        return QObject::tr("Clockwise");
    case FixtureArray::Anticlockwise:
        return QObject::tr("Anticlockwise");
    }
    return QString();
}

QString startCornerName(int corner)
{
    switch (corner) {
    case Zelkor::TopEdge | Zelkor::LeftEdge:
        return QObject::tr("Top left corner");
    case Zelkor::LeftEdge | Zelkor::BottomEdge:
        return QObject::tr("Bottom left corner");
    case Zelkor::TopEdge | Zelkor::RightEdge:
        return QObject::tr("Top right corner");
    case Zelkor::BottomEdge | Zelkor::RightEdge:
        return QObject::tr("Bottom right corner");
    }
    return QString();
}

QString shapeIconName(int shape)
{
    switch (shape) {
    case FixtureArray::Rectangle:
        return QStringLiteral("fixture_array_tool/rect");
    case FixtureArray::Circle:
        return QStringLiteral("fixture_array_tool/circle");
    }
    return QString();
}

QString directionIconName(int direction)
{
    switch (direction) {
    case FixtureArray::HorizontalSnake:
        return QStringLiteral("scan_order_right_left");
    case FixtureArray::VerticalSnake:
        return QStringLiteral("scan_order_down_up");
    case FixtureArray::HorizontalParallel:
        return QStringLiteral("scan_order_right");
    case FixtureArray::VerticalParallel:
        return QStringLiteral("scan_order_down");
    case FixtureArray::Clockwise:
        return QStringLiteral("fixture_array_tool/clockwise_array");
    case FixtureArray::Anticlockwise:
        return QStringLiteral("fixture_array_tool/anti_clockwise_array");
    }
    return QString();
}

QString startCornerIconName(int corner)
{
    switch (corner) {
    case Zelkor::TopEdge | Zelkor::LeftEdge:
        return QStringLiteral("start_corner_top_left");
    case Zelkor::LeftEdge | Zelkor::BottomEdge:
        return QStringLiteral("start_corner_bottom_left");
    case Zelkor::TopEdge | Zelkor::RightEdge:
        return QStringLiteral("start_corner_top_right");
    case Zelkor::BottomEdge | Zelkor::RightEdge:
        return QStringLiteral("start_corner_bottom_right");
    }
    return QString();
}

QIcon shapeIcon(const QPalette& palette, int shape)
{
    return tintedArrayIcon(palette, shapeIconName(shape));
}

QIcon directionIcon(const QPalette& palette, int direction)
{
    return tintedArrayIcon(palette, directionIconName(direction));
}

QIcon startCornerIcon(const QPalette& palette, int corner)
{
    return tintedArrayIcon(palette, startCornerIconName(corner));
}

void registerFixtureArrayMetaTypes()
{
    qRegisterMetaType<FixtureArray::Shape>("FixtureArray::Shape");
    qRegisterMetaType<FixtureArray::Direction>("FixtureArray::Direction");
    Zelkor::registerEdgeMetaType();
}
