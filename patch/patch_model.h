// The patch of the one universe the user has selected: the fixtures patched into it in
// ascending start address, each with its footprint, default and highlight values and space
// colour. The patch view, its handlers and the live-output highlighting read it; the application
// engine owns it, forwards selection and array changes to it and clears it at project
// deactivation.
#pragma once

#include "output/patch_highlight_source.h"

#include "model/patch_record_container.h"

#include "archive/array_change_signal.h"

#include "zelkor_core/app/id_change_set.h"

#include <QColor>

#include <cstdint>
#include <list>
#include <set>
#include <vector>

class TovikAppEngine;

class PatchModel : public PatchHighlightSource
{
    Q_OBJECT
public:
    // One patched fixture (one patch point of it) in the shown universe.
    struct Entry
    {
        std::int32_t index = -1;
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::ObjectId fixtureModelId = Archive::INVALID_OBJECT;
        // 0-based.
        std::uint16_t address = 0xFFFF;
        std::uint32_t channelCount = 0;
        std::vector<std::uint8_t> defaultValues;
        // What lights the fixture when its row is highlighted, one byte per channel.
        std::vector<std::uint8_t> highlightValues;
        std::uint64_t patchPoint = 256;
        bool hasSeveralPatchPoints = false;
        // Invalid when the fixture lies in no space.
        QColor colour;

        // The stand-in a painter places: n channels, no fixture.
        static Entry preview(std::uint32_t channels);
    };
    using Entries = std::list<Entry>;

    explicit PatchModel(TovikAppEngine& engine);
    ~PatchModel() override;

    Archive::ObjectId universeId() const { return m_universeId; }
    std::uint16_t universeType() const;
    std::uint32_t channelCount() const;
    const Entries& entries() const { return m_entries; }
    Entries::const_iterator entryAtChannel(std::uint32_t channel) const;
    Entries::const_iterator entryByIndex(std::int32_t index) const;
    // -1 when no entry of the set is there.
    std::int32_t lowestAddress(const bitvector& selection) const;
    PatchRecordContainer recordsFor(const bitvector& selection) const;
    PatchRecordContainer recordsOverlapping(const bitvector& channels) const;
    QString label(const Entry& entry) const;

    // The selection bits of the view over the entry indexes (the view hands them over).
    void setSelectedRows(const bitvector& selection);

    // PatchHighlightSource
    std::int32_t currentUniverse() const override;
    std::vector<int> selectedRows() const override;
    bool rowChannels(int row, RowChannels& channels) const override;

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onFixturesChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureInstancesChanged(const Archive::ArrayChangeSignal& signal);
    void onSpacesChanged(const Archive::ArrayChangeSignal& signal);
    void setUniverse(Archive::ObjectId universeId);
    void clearUniverse();

signals:
    void patchChanged();

private:
    void onPatchCacheChanged(const std::set<Archive::ObjectId>& universeIds);
    void rebuild();
    void recolour();
    void addRecordsOf(const Entry& entry, PatchRecordContainer& records) const;

    TovikAppEngine& m_engine;
    Archive::ObjectId m_universeId = Archive::INVALID_OBJECT;
    bool m_hasUniverse = false;
    Entries m_entries;
    bitvector m_selectedRows;
};
