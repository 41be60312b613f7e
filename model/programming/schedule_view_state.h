// The calendar's view state: view type, shown date, zoom, scroll positions (the last four live only
// while the project is open, except a zoom from old archives), the tag sets and spaces whose
// events it shows and its filter panel's splitter. Fixed id 12 of typed array 35.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include "zelkor_core/containers/bitvector.h"

#include <QByteArray>
#include <QDate>

#include <cstdint>

class ScheduleViewState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 514; }
    static constexpr Archive::ObjectId singletonId = 12;

    // 0 "Day", 1 "Week", 2 "Month".
    std::uint8_t viewType() const { return m_viewType; }
    void setViewType(std::uint8_t type) { m_viewType = type; }
    // An invalid date means today.
    const QDate& date() const { return m_date; }
    void setDate(const QDate& date) { m_date = date; }
    double zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(double zoom) { m_zoomLevel = zoom; }
    std::int32_t horizontalScroll() const { return m_horizontalScroll; }
    void setHorizontalScroll(std::int32_t value) { m_horizontalScroll = value; }
    std::int32_t verticalScroll() const { return m_verticalScroll; }
    void setVerticalScroll(std::int32_t value) { m_verticalScroll = value; }
    const QByteArray& splitterState() const { return m_splitterState; }
    void setSplitterState(const QByteArray& state) { m_splitterState = state; }

    const bitvector& visibleTagSets() const { return m_visibleTagSets; }
    const bitvector& visibleSpaces() const { return m_visibleSpaces; }
    // False for an id at or past the bit count.
    bool isTagSetVisible(std::uint32_t id) const;
    // Showing grows the set to the id; showing id -1 does nothing; hiding clears a bit within
    // the set only.
    void setTagSetVisible(std::uint32_t id, bool visible);
    bool isSpaceVisible(std::uint32_t id) const;
    void setSpaceVisible(std::uint32_t id, bool visible);

    // View type, zoom (archive version 382 or lower only), tag sets, spaces (from 381), splitter
    // (from 385). Writes view type, tag sets, spaces, splitter.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ScheduleViewState* clone() const override;

private:
    std::uint8_t m_viewType = 1;
    QDate m_date;
    double m_zoomLevel = 0.0;
    std::int32_t m_horizontalScroll = 0;
    std::int32_t m_verticalScroll = 0;
    bitvector m_visibleTagSets;
    bitvector m_visibleSpaces;
    QByteArray m_splitterState;
};

template <> inline Archive::ArrayId getArrayIdForType<ScheduleViewState>()
{
    return 35;
}
