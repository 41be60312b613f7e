// Creates and patches new fixtures of one fixture type: hovering places one ghost fixture, a
// press and drag grows a run of whole fixtures towards higher channels, the release pushes one
// undo command for the run; Escape during the run cancels it and a right click leaves painting.
#pragma once

#include "patch/patch_view_abstract_painter.h"

#include "model/fixture_model_key.h"

class PatchView::NewFixturePainter : public PatchView::AbstractPainter
{
public:
    enum class State { Off = 0, Ready = 1, Run = 2, Cancelled = 3 };

    NewFixturePainter(TovikAppEngine& engine, const PatchView& view);

    void mousePressEvent(QMouseEvent& event) override;
    void mouseReleaseEvent(QMouseEvent& event) override;
    std::vector<PatchModel::Entry> previewEntries() const override;
    bool fitsUniverse() const override;
    bool canPatch() const override { return m_canPatch; }
    void updatePlacement(const QPoint& position) override;

    void setFixtureModel(const FixtureModelKey& key);
    void refresh();
    void cancelRun();
    void createFixtures() const;

    State state() const { return m_state; }
    std::uint32_t footprint() const { return m_footprint; }

private:
    void settle();

    FixtureModelKey m_fixtureModel;
    std::uint32_t m_footprint = 0;
    bool m_canPatch = false;
    std::uint32_t m_start = 0;
    std::uint32_t m_end = 0;
    State m_state = State::Off;
};
