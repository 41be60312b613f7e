#include "patch/patch_view_abstract_painter.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"

#include "model/fixture_model.h"

#include <algorithm>

PatchView::AbstractPainter::AbstractPainter(TovikAppEngine& engine, const PatchView& view)
    : m_engine(engine), m_view(view), m_placement(std::size_t(view.gridGeometry().channelCount))
{
}

PatchView::AbstractPainter::~AbstractPainter() = default;

void PatchView::AbstractPainter::mouseMoveEvent(const QPoint& position, Qt::MouseButtons)
{
    updatePlacement(position);
}

void PatchView::AbstractPainter::resizePlacement(std::size_t channels)
{
    m_placement.clear();
    m_placement.resize(channels);
    m_hasPlacement = false;
}

bool PatchView::AbstractPainter::clashes(std::uint32_t address, std::uint32_t count) const
{
    const std::size_t end = std::min<std::size_t>(std::size_t(address) + count, m_placement.size());
    for (std::size_t channel = address; channel < end; ++channel)
        if (m_placement.test(channel))
            return true;
    return false;
}

PatchRecordContainer PatchView::AbstractPainter::overlappedRecords() const
{
    return model() ? model()->recordsOverlapping(m_placement) : PatchRecordContainer();
}

void PatchView::AbstractPainter::clearPlacement()
{
    m_hasPlacement = false;
    m_placement.reset();
}

bool PatchView::AbstractPainter::fits(std::uint32_t channels) const
{
    return channels != 0 && model() && channels <= model()->channelCount();
}

bool PatchView::AbstractPainter::policyAccepts() const
{
    const FixturePainter* painter = engineFixturePainter(m_engine);
    return painter && model() && painter->canPatchTo(model()->universeType());
}

void PatchView::AbstractPainter::setPlacement(std::uint32_t first, std::uint32_t count)
{
    m_placement.reset();
    const std::size_t end = std::min<std::size_t>(std::size_t(first) + count, m_placement.size());
    if (first < end)
        m_placement.set(first, end - first, true);
}

std::uint32_t PatchView::AbstractPainter::footprintOf(const FixtureModel& model)
{
    std::uint32_t channels = 0;
    for (const auto& [group, count] : model.patchGroupFootprint())
        channels += count;
    return channels;
}
