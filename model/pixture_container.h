// The pixtures of one video controller (device type 4 or 5, whose video patch id is the
// container's id): up to 50 pages of 10240 slots. A pixture is addressed inside the container
// by its slot index (page x 10240 + slot). The capacity is the number of pixtures allowed; the
// element total sums the element definitions of the stored pixtures' fixture models. Kept in
// typed array 38.
//
// Archives before version 72 kept pixtures in a table of 256000 records; their reader hands the
// table to the load's legacy collector, and the project's fix-ups put the records back with the
// capacity of the controller that uses the container.
#pragma once

#include "model/pixture.h"
#include "model/pixture_page.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <vector>

class FixtureModel;

class PixtureContainer : public Archive::ObjectBase
{
public:
    static constexpr std::uint32_t pageCount = 50;
    static constexpr std::uint32_t slotsPerPage = PixturePage::slotCount;
    // One past the last slot index.
    static constexpr std::uint32_t slotLimit = pageCount * slotsPerPage;
    // Records of the table of archives before version 72.
    static constexpr std::uint32_t legacyTableSize = 256000;
    // Capacities of the containers of video controllers of device types 4 and 5.
    static constexpr std::uint32_t type4Capacity = 256000;
    static constexpr std::uint32_t type5Capacity = 512000;

    static int staticTypeCode() { return 255; }

    PixtureContainer() = default;
    explicit PixtureContainer(std::uint32_t capacity) : m_capacity(capacity) {}

    std::uint32_t getCapacity() const { return m_capacity; }
    // A capacity below the stored count empties every page.
    void setCapacity(std::uint32_t capacity);
    std::uint32_t count() const;
    std::uint32_t elementTotal() const { return m_elementTotal; }
    const std::array<PixturePage, pageCount>& pages() const { return m_pages; }

    // Stores the pixture at the slot index, or with -1 at the lowest free slot of the first page
    // that has one, and adds the model's element definitions to the element total. The slot
    // index, or -1 (nothing stored) when the container is full or the index is outside 0 to
    // 511999 or names a used slot.
    int add(int index, const Pixture& pixture, const FixtureModel* model);
    // As add at an explicit index, with the model that the record names as the database's
    // current transaction sees it (a missing model adds nothing to the element total).
    int set(int index, const Pixture& pixture, int dbId = 0);
    // Frees a used slot and takes its model's element definitions off the element total.
    void remove(int index, int dbId = 0);
    bool isUsed(int index) const;
    // The record of a slot of a page that holds pixtures, null otherwise.
    Pixture* entryAt(int index);
    const Pixture* entryAt(int index) const;
    // The used slots in ascending order; -1 at the end and whenever the element total is 0.
    int firstUsed() const;
    int nextUsed(int index) const;
    // One past the highest used slot of the last page that holds pixtures; 0 when none does.
    int endIndex() const;

    // The capacity the fix-ups give a container of an archive up to version 71: that of the
    // last video controller using it (device type 4 or 5), type4Capacity when none does.
    static std::uint32_t legacyCapacity(std::uint32_t containerId, int dbId = 0);
    // Puts the records of an old table back at their indexes (records naming no model are
    // skipped); archives up to version 67 number each pixture index + 1.
    void restoreLegacyPixtures(const std::vector<Pixture>& records, quint16 archiveVersion,
                               int dbId = 0);

    bool operator==(const PixtureContainer& other) const;
    bool operator!=(const PixtureContainer& other) const { return !(*this == other); }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PixtureContainer* clone() const override;

private:
    void readLegacyTable(InStream& in);
    void readGlobalSlots(InStream& in);
    void readPages(InStream& in);
    void store(std::uint32_t index, const Pixture& pixture);

    std::uint32_t m_capacity = 0;
    std::array<PixturePage, pageCount> m_pages;
    std::uint32_t m_elementTotal = 0;
};

template <> inline Archive::ArrayId getArrayIdForType<PixtureContainer>()
{
    return 38;
}
