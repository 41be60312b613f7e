// The vocabulary of fixture arrays, shared by the array creation tool, its property model and
// the array creation command: the FixtureArray record of an array's parameters, its shape and
// numbering direction with their names and icons, the property keys, the validity rule for a
// candidate value, the corner helpers that relate the first corner to the stored centre, and the
// capacity and containment status shown while an array is laid out.
#pragma once

#include "model/element_shape.h"
#include "model/fixture_model_key.h"

#include "zelkor_core/corner.h"

#include <QIcon>
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <vector>

class AbstractPropertyModel;
class QPalette;

// Values not yet applied to a property model, by property key, examined in key order.
using PropertyChangeMap = std::map<int, QVariant>;

// One fixture of an array as the property model places it: its offset from the array's centre
// and its angle in degrees.
struct FixtureArrayPlacement
{
    QPointF offset;
    double angle = 0;
};
// The property model's name for a placement.
using FixtureArrayPosition = FixtureArrayPlacement;

struct FixtureArray
{
    enum Shape : std::int32_t { Rectangle = 0, Circle = 1 };
    enum Direction : std::int32_t {
        HorizontalSnake = 0,
        VerticalSnake = 1,
        HorizontalParallel = 2,
        VerticalParallel = 3,
        Clockwise = 5,
        Anticlockwise = 6,
    };

    // The property keys of the array creation tool's property model.
    enum Key : int {
        SpaceKey = 0,
        AvailableExtentKey = 1,
        ShapeKey = 2,
        FixtureTypeKey = 3,
        FixtureDimensionsKey = 4,
        FixtureWidthKey = 5,
        FixtureHeightKey = 6,
        FixtureSizeKey = 7,
        FixtureShapeKey = 8,
        XKey = 9,
        YKey = 10,
        LocalPositionKey = 11,
        GlobalPositionKey = 12,
        SizeKey = 13,
        WidthKey = 14,
        HeightKey = 15,
        SpacingKey = 16,
        XSpacingKey = 17,
        YSpacingKey = 18,
        RadiusKey = 19,
        AngleKey = 20,
        FixtureAngleKey = 21,
        StartCornerKey = 22,
        DirectionKey = 23,
    };

    class ErrorStatus;

    Shape shape = Rectangle;
    FixtureModelKey fixtureType;
    // Columns and rows of the fixture model's element layout.
    std::int32_t elementColumns = -1;
    std::int32_t elementRows = -1;
    // Millimetres.
    std::int32_t fixtureWidth = -1;
    std::int32_t fixtureHeight = -1;
    ElementShape fixtureShape = ElementShapeSquare;
    std::int32_t spaceId = -1;
    // The centre in the parent space's coordinates, millimetres.
    QPointF localPosition;
    // Columns and rows; for a circle the width is the fixture count.
    std::int32_t width = 1;
    std::int32_t height = 1;
    QSizeF spacing{0, 0};
    double radius = 0;
    std::uint16_t angle = 0;
    std::uint16_t fixtureAngle = 0;
    Zelkor::Edge startCorner = Zelkor::Edge(Zelkor::TopEdge | Zelkor::LeftEdge);
    Direction direction = HorizontalSnake;

    // Width times height for a rectangle, width for a circle, 1 for any other shape.
    static int fixtureCount(const FixtureArray& array);

    // Whether a candidate value of the key may reach the record: numbers finite, counts,
    // lengths and spacing not negative, a known start corner, values of the key's kind; the
    // direction is judged against the model's current shape (key 2).
    static bool isValidPropertyValue(const AbstractPropertyModel& model, int key,
                                     const QVariant& value);
    static bool isValidDirection(const AbstractPropertyModel& model, int direction);
    // True when every entry is accepted, stopping at the first refusal.
    static bool areValidPropertyValues(const AbstractPropertyModel& model,
                                       const PropertyChangeMap& values);
    // A start corner the numbering walk knows: a corner, or one edge (1, 2, 4, 8) standing for
    // the corner it begins or ends.
    static bool isStartCorner(int edges);
    static bool isValidAngle(const QVariant& value);
    static bool isValidCount(const QVariant& value);
    static bool isValidRadius(const QVariant& value);

    // Half the unrotated grid's outer extent, rotated by the array angle; values come from the
    // pending map where it holds the key, else from the model.
    static QPointF cornerOffset(const AbstractPropertyModel& model,
                                const PropertyChangeMap& pending);
    static QPointF cornerFromCentre(const AbstractPropertyModel& model, const QPointF& centre);
    static QPointF centreFromCorner(const AbstractPropertyModel& model, const QPointF& corner,
                                    const PropertyChangeMap& pending);
};

// Whether the array fits the project's free capacity and its parent space, for the tool's
// warnings. Owned by the array creation tool's property model.
class FixtureArray::ErrorStatus : public QObject
{
    Q_OBJECT
public:
    explicit ErrorStatus(QObject* parent = nullptr);

    bool exceedsLimit() const { return m_exceedsLimit; }
    bool outsideSpace() const { return m_outsideSpace; }
    std::uint32_t limit() const { return m_limit; }
    std::int32_t spaceId() const { return m_spaceId; }

    // Both flags false, no signal.
    void clear();
    // How many fixtures of the array's type may still be created; 0 when the type's model is
    // not in the project. No signal.
    void updateLimit(const FixtureArray& array);
    void setSpaceId(int spaceId);
    void updateFixtureCount(int count);
    // Tests every placement's position (offset plus the local position) against the space.
    void updateContainment(const std::vector<FixtureArrayPlacement>& placements,
                           const QPointF& localPosition);
    // A point in the parent space's coordinates.
    bool contains(const QPointF& point) const;

signals:
    void errorDisplayChanged();

private:
    bool m_exceedsLimit = false;
    bool m_outsideSpace = false;
    std::uint32_t m_limit = 0;
    std::int32_t m_spaceId = -1;
};

QString shapeName(int shape);
QString directionName(int direction);
QString startCornerName(int corner);
QString shapeIconName(int shape);
QString directionIconName(int direction);
QString startCornerIconName(int corner);
// A null icon for a value without an icon name; otherwise the theme's icon tinted with the
// palette (Button colour off, ButtonText colour on), 24 by 24 pixels.
QIcon shapeIcon(const QPalette& palette, int shape);
QIcon directionIcon(const QPalette& palette, int direction);
QIcon startCornerIcon(const QPalette& palette, int corner);

// Registers the three meta types under their names; safe to call more than once.
void registerFixtureArrayMetaTypes();

Q_DECLARE_METATYPE(FixtureArray::Shape)
Q_DECLARE_METATYPE(FixtureArray::Direction)
