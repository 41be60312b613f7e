// The base of the patch view's two painters, which place the fixture painter's pending fixtures
// on channels instead of on the plan: the channels the fixtures would occupy as a bit set, the
// ghost entries drawn there and whether the fixture painter's policy allows the shown universe.
#pragma once

#include "patch/patch_model.h"
#include "patch/patch_view.h"

#include "model/patch_record_container.h"

#include <functional>
#include <vector>

class FixtureModel;

class PatchView::AbstractPainter : public PatchView::AbstractMouseHandler
{
public:
    AbstractPainter(TovikAppEngine& engine, const PatchView& view);
    ~AbstractPainter() override;

    void mouseMoveEvent(const QPoint& position, Qt::MouseButtons buttons) override;

    virtual std::vector<PatchModel::Entry> previewEntries() const = 0;
    virtual bool fitsUniverse() const = 0;
    virtual bool canPatch() const = 0;
    virtual void updatePlacement(const QPoint& position) = 0;

    bool hasPlacement() const { return m_hasPlacement; }
    const bitvector& placement() const { return m_placement; }
    // Resized to the shown universe's channels, cleared.
    void resizePlacement(std::size_t channels);
    // Whether a bit of the run is set.
    bool clashes(std::uint32_t address, std::uint32_t count) const;
    PatchRecordContainer overlappedRecords() const;
    void clearPlacement();

protected:
    // The model's channels over all its patch points.
    static std::uint32_t footprintOf(const FixtureModel& model);
    // True for a non-zero channel count the shown universe can hold.
    bool fits(std::uint32_t channels) const;
    // Whether the fixture painter's policy may patch into the shown universe's type.
    bool policyAccepts() const;
    void setPlacement(std::uint32_t first, std::uint32_t count);
    PatchModel* model() const { return m_view.model(); }

    TovikAppEngine& m_engine;
    const PatchView& m_view;
    bool m_hasPlacement = false;
    bitvector m_placement;
};
