// An area of the installation (a building, a floor, a room, a zone) drawn on the plan as a
// polygon. Spaces form a tree under the project space (id 0): each names its parent in its
// location, whose position is the space's reference point on the plan; the outline is stored
// relative to it. The playback engine controls lighting per space, and each space owns a pixel
// matrix and a fixture sampler under one id. Kept in typed array 45.
#pragma once

#include "model/space_location.h"
#include "model/space_type.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <cstdint>
#include <vector>

class Space : public Archive::ObjectBase
{
public:
    // Levels of the space tree, the project space included.
    static constexpr int maximumDepth = 10;
    static constexpr std::uint32_t projectSpaceId = 0;

    static int staticTypeCode() { return 442; }

    // The number of spaces from the space up to the root of its tree, the space included, as
    // the calling thread sees them; 0 for a missing space. A broken parent chain (a missing
    // parent or a loop) ends the count.
    static int depthOf(std::uint32_t spaceId, int dbId = 0);

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    const QString& getUserName() const { return m_userId.name(); }
    void setUserName(const QString& name) { m_userId.setName(name); }
    std::uint32_t getColour() const { return m_colour; }
    void setColour(std::uint32_t colour) { m_colour = colour; }
    const SpaceLocation& getLocation() const { return m_location; }
    void setLocation(const SpaceLocation& location) { m_location = location; }
    // The outline, each point relative to the location's position.
    const std::vector<QPointF>& getOutline() const { return m_outline; }
    void setOutline(const QPolygonF& outline);
    // The outline in plan coordinates.
    QPolygonF getPlanOutline() const;
    SpaceType getType() const { return m_type; }
    void setType(SpaceType type) { m_type = type; }
    std::uint32_t getPixelMatrixId() const { return m_pixelMatrixId; }
    void setPixelMatrixId(std::uint32_t id) { m_pixelMatrixId = id; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Space* clone() const override;

private:
    UserObjectId m_userId;
    std::uint32_t m_colour = 0;
    SpaceLocation m_location;
    std::vector<QPointF> m_outline;
    SpaceType m_type = SpaceType::Dependent;
    std::uint32_t m_pixelMatrixId = Archive::INVALID_OBJECT;
};

template <> inline Archive::ArrayId getArrayIdForType<Space>()
{
    return 45;
}
