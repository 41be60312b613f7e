// Patches fixtures that already exist (dragged from the browser or the plan): the ghosts follow
// the pointer as one block of the fixtures' patch points back to back, and a drop pushes one
// undo command that patches them there, replacing the patch they overlap and the fixtures' own
// patch on this universe where they have only one.
#pragma once

#include "patch/patch_view_abstract_painter.h"

#include <vector>

class PatchView::ExistingFixturePainter : public PatchView::AbstractPainter
{
public:
    enum class State { Off = 0, Ready = 1 };

    ExistingFixturePainter(TovikAppEngine& engine, const PatchView& view);

    // Existing fixtures are patched only by a drop.
    void mousePressEvent(QMouseEvent&) override {}
    void mouseReleaseEvent(QMouseEvent&) override {}
    std::vector<PatchModel::Entry> previewEntries() const override;
    bool fitsUniverse() const override;
    bool canPatch() const override { return m_canPatch; }
    void updatePlacement(const QPoint& position) override;

    void setFixtures(const std::vector<unsigned int>& ids);
    void refresh();
    // Patches the fixtures at the placement, replacing the patch they overlap and, unless
    // keepExistingPatch (a copy), the own patch on this universe of each fixture patched there
    // once; their patch on other universes and the patches of a fixture patched here several
    // times stay.
    void patchFixtures(const std::vector<unsigned int>& ids, bool keepExistingPatch = false) const;

    State state() const { return m_state; }
    // After a drop has patched the fixtures.
    void setOff() { m_state = State::Off; }
    std::uint32_t footprint() const { return m_footprint; }
    const std::vector<unsigned int>& fixtures() const { return m_fixtures; }

private:
    // Each patch point of each fixture's model in order: (fixture, patch point, channels).
    template <class Visit>
    static void forEachPatchPoint(const std::vector<unsigned int>& ids, Visit&& visit);

    std::vector<unsigned int> m_fixtures;
    std::uint32_t m_footprint = 0;
    bool m_canPatch = false;
    std::uint32_t m_start = 0;
    State m_state = State::Off;
};
