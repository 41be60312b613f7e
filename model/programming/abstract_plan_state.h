// Base of the view states of plan views (layouts, pixel matrices): the tab bar and each plan's
// last zoom and position.
#pragma once

#include "model/programming/abstract_tab_bar_state.h"
#include "model/programming/plan_transform_data.h"

#include <QPointF>

#include <cstdint>
#include <map>

class AbstractPlanState : public AbstractTabBarState
{
public:
    using PlanTransforms = std::map<std::uint32_t, PlanTransformData>;

    const PlanTransforms& planTransforms() const { return m_planTransforms; }
    void setPlanTransforms(const PlanTransforms& transforms) { m_planTransforms = transforms; }

    // Whether id has an entry; copies it into transform when it has.
    bool planTransform(std::uint32_t id, PlanTransformData* transform) const;
    void setPlanTransform(std::uint32_t id, const PlanTransformData& transform);
    // Both create the default entry when missing; a position also marks the entry as positioned.
    void setPlanPosition(std::uint32_t id, const QPointF& position);
    void setPlanZoom(std::uint32_t id, std::uint32_t zoom);
    void erasePlanTransform(std::uint32_t id);

protected:
    // The tab-bar part, then the plan map (uint32 keys, records 165).
    void streamInPlan(InStream& in);
    void streamOutPlan(OutStream& out) const;

private:
    PlanTransforms m_planTransforms;
};
