// One drawing of a fixture on the plan: the space that holds it, the position of its centre, its
// angle, the size of its element cells and their shape. The fixture knows nothing of its
// drawings; a fixture may be drawn several times or not at all. The drawing's extent is the
// model's geometry grid times the cell size, centred on the position and turned by the angle.
// Kept in typed array 4.
#pragma once

#include "model/element_shape.h"
#include "model/fixture_instance_settings.h"
#include "model/space_location.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QPointF>
#include <QString>

#include <cstdint>

class FixtureInstance : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 122; }

    FixtureInstance() = default;
    FixtureInstance(const FixtureInstance&) = default;
    // A drawing of the fixture at the position, with the record's space, angle, cells and
    // carried values.
    FixtureInstance(std::uint32_t fixtureId, const QPointF& position,
                    const FixtureInstanceSettings& settings);
    // Copies every field but the object id.
    FixtureInstance& operator=(const FixtureInstance& other);

    // The creation record that rebuilds this drawing.
    FixtureInstanceSettings settings() const;

    std::uint32_t getFixtureId() const { return m_fixtureId; }
    void setFixtureId(std::uint32_t fixtureId) { m_fixtureId = fixtureId; }
    const SpaceLocation& getLocation() const { return m_location; }
    void setLocation(const SpaceLocation& location) { m_location = location; }
    std::uint32_t getSpaceId() const { return m_location.spaceId; }
    const QPointF& getPosition() const { return m_location.position; }
    void setPosition(const QPointF& position) { m_location.position = position; }
    void offsetPosition(const QPointF& offset) { m_location.position += offset; }
    std::uint16_t getAngle() const { return m_angle; }
    // Any whole number of degrees, kept as 0 to 359.
    void setAngle(int degrees);
    void offsetAngle(int degrees);
    std::uint16_t getWidth() const { return m_width; }
    std::uint16_t getHeight() const { return m_height; }
    void setCellSize(std::uint16_t width, std::uint16_t height);
    ElementShape getPlanShape() const { return ElementShape(m_planShape); }
    void setPlanShape(ElementShape shape) { m_planShape = shape; }
    bool instanceFlag() const { return m_instanceFlag; }
    void setInstanceFlag(bool flag) { m_instanceFlag = flag; }
    std::uint32_t instanceValue() const { return m_instanceValue; }
    void setInstanceValue(std::uint32_t value) { m_instanceValue = value; }
    const QString& instanceText() const { return m_instanceText; }
    void setInstanceText(const QString& text) { m_instanceText = text; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    FixtureInstance* clone() const override;

private:
    void readLegacyLocation(InStream& in);

    std::uint32_t m_fixtureId = Archive::INVALID_OBJECT;
    SpaceLocation m_location;
    std::uint16_t m_angle = 0;
    std::uint16_t m_width = 10;
    std::uint16_t m_height = 10;
    std::uint8_t m_planShape = ElementShapeSquare;
    bool m_instanceFlag = false;
    std::uint32_t m_instanceValue = 0xFFFFFFFFu;
    QString m_instanceText;
};

template <> inline Archive::ArrayId getArrayIdForType<FixtureInstance>()
{
    return 4;
}
