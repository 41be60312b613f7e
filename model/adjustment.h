// A named adjustment region of a video output: the region record (size, rotation, position,
// mask) with the id of the object the script interface passes along with it, a point, four
// factors and a flag, all stored and copied, and the level of an upgraded old adjustment, copied
// only. Kept in typed array 43. A clone shares the mask
// image with the object it was cloned from.
#pragma once

#include "model/zrm_target_base.h"
#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QPointF>

#include <array>
#include <cstdint>

class Adjustment : public Archive::ObjectBase, public ZrmTargetBase
{
public:
    static int staticTypeCode() { return 401; }

    UserObjectId userId;
    std::uint32_t ownerId = Archive::INVALID_OBJECT;
    QPointF point = QPointF(0, 0);
    std::array<float, 4> factors = {1.0f, 1.0f, 1.0f, 1.0f};
    bool flag = false;
    // The level an adjustment of an archive up to version 171 carried (1.0 full); the upgrade
    // sets it, and it is not stored.
    float level = 1.0f;

    bool operator==(const Adjustment& other) const;
    bool operator!=(const Adjustment& other) const { return !(*this == other); }

    // Archives before version 300 store the number then the name. Before version 174 two old
    // mask numbers stand in place of the mask: when either is set, the adjustment's id goes to
    // the load's legacy collector so that the fix-ups rebuild its mask.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Adjustment* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<Adjustment>()
{
    return 43;
}
