#include "model/programming/abstract_plan_state.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

bool AbstractPlanState::planTransform(std::uint32_t id, PlanTransformData* transform) const
{
    const auto found = m_planTransforms.find(id);
    if (found == m_planTransforms.end())
        return false;
    if (transform)
        *transform = found->second;
    return true;
}

void AbstractPlanState::setPlanTransform(std::uint32_t id, const PlanTransformData& transform)
{
    m_planTransforms[id] = transform;
}

void AbstractPlanState::setPlanPosition(std::uint32_t id, const QPointF& position)
{
    auto& entry = m_planTransforms[id];
    entry.position = position;
    entry.hasPosition = true;
}

void AbstractPlanState::setPlanZoom(std::uint32_t id, std::uint32_t zoom)
{
    m_planTransforms[id].zoom = zoom;
}

void AbstractPlanState::erasePlanTransform(std::uint32_t id)
{
    m_planTransforms.erase(id);
}

void AbstractPlanState::streamInPlan(InStream& in)
{
    streamInTabBar(in);
    Archive::readValue(in, m_planTransforms);
}

void AbstractPlanState::streamOutPlan(OutStream& out) const
{
    streamOutTabBar(out);
    Archive::writeValue(out, m_planTransforms);
}
