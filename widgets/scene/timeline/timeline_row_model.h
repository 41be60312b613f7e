// The rows of the timeline shown in the timeline editors: which timeline, the ordered rows
// (spaces and groups of the scene's space tree), per row the times at which its elements start
// and end (built on first use, for snapping, hit tests and free-space checks) and a cache of
// each element's icon and name. It holds the committed timeline and takes it again whenever a
// timeline element command reports a change through TimelineElEditCallbackInterface; its
// signals repaint the views. Subclasses decide the rows and the labels.
#pragma once

#include "model/programming/timeline.h"
#include "model/programming/timeline_el_edit_callback_interface.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/containers/bitvector.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Which part of an element a point lies on.
struct TimelineElHit
{
    enum Part { StartEdge = 0, Body = 1, EndEdge = 2 };
    std::int32_t elementId = -1;
    std::int64_t time = 0;
    Part part = Body;
    bool operator==(const TimelineElHit& other) const
    {
        return elementId == other.elementId && time == other.time && part == other.part;
    }
};

class TimelineRowModel : public QObject, public TimelineElEditCallbackInterface
{
    Q_OBJECT
public:
    using RowKey = std::uint64_t;
    // Time to (first element starting there, first element ending there); -1 for none.
    using Boundaries = std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>;
    static constexpr std::size_t elementIdBits = 16384;
    static constexpr std::uint8_t spaceRowKind = 22;
    static constexpr std::uint8_t groupRowKind = 3;
    // An edge is hit or snapped to within this distance.
    static constexpr double snapPixels = 5.0;

    explicit TimelineRowModel(QObject* parent = nullptr);
    ~TimelineRowModel() override;

    // The kind in the first byte, the id big-endian in the next two.
    static RowKey rowKey(std::uint8_t kind, std::uint32_t id);

    // ---- The shown timeline ----
    void setTimeline(Archive::ObjectId timelineId);
    void clearTimeline();
    // Rereads the committed timeline and its rows; nothing while a command is editing.
    void refresh();

    // ---- Queries ----
    std::int32_t getTimelineId() const;
    std::int64_t getTimelineLength() const;
    std::int64_t clampToTimeline(std::int64_t time) const;
    std::uint32_t getElementCount() const;
    bitvector getUsedElementIds() const;
    // Throws "element doesn't exist".
    const TimelineEl& getElement(std::uint32_t id) const;
    std::int64_t getStartTime(std::uint32_t id) const;
    std::int64_t getEndTime(std::uint32_t id) const;
    const std::vector<RowKey>& rows() const { return m_rows; }
    std::pair<int, bool> getRowIndex(RowKey row) const;
    std::optional<RowKey> getRowKey(int index) const;
    // Built on first use; none for a row the model does not have.
    const Boundaries* getRowBoundaries(RowKey row) const;
    const Boundaries* getRowBoundariesAt(int index) const;
    std::int64_t previousBoundary(RowKey row, std::int64_t time) const;
    std::int64_t nextBoundary(RowKey row, std::int64_t time) const;
    std::int64_t nearestBoundary(std::int64_t time, std::int64_t excludedTime, bool useExcluded,
                                 bool skipTimelineEnd) const;
    std::optional<TimelineElHit> hitTest(RowKey row, std::int64_t time, double pixelsPerMs) const;
    std::int32_t elementAt(RowKey row, std::int64_t time) const;
    bool isOccupied(RowKey row, std::int64_t from, std::int64_t to) const;
    QIcon getElementIcon(std::uint32_t id);
    QString getElementName(std::uint32_t id);
    static bool isWithinSnapDistance(std::int64_t a, std::int64_t b, double pixelsPerMs);
    static std::pair<std::int64_t, bool> snapIfClose(std::int64_t a, std::int64_t b,
                                                     double pixelsPerMs);

    // ---- TimelineElEditCallbackInterface ----
    void setEditing(bool editing) override { m_editing = editing; }
    void startTimesChanged(Archive::ObjectId timeline, const ElementTimes& changed) override;
    void elementsMoved(Archive::ObjectId timeline, const ElementTimes& moved, std::int32_t,
                       std::int32_t) override;
    void endTimesChanged(Archive::ObjectId timeline, const ElementTimes& changed) override;
    void fadeOrReleaseTimesChanged(Archive::ObjectId timeline, const ElementSet& changed) override;
    void elementsAdded(Archive::ObjectId timeline, const ElementList& elements,
                       bool keepSelection) override;
    void elementsDeleted(Archive::ObjectId timeline, const ElementList& elements) override;
    void elementsModified(Archive::ObjectId timeline, const ElementSet& elements) override;
    void rowsLinked(Archive::ObjectId, std::uint32_t) override {}
    void rowsUnlinked(Archive::ObjectId, std::uint32_t, const ElementList&) override {}

signals:
    void timelineChanged();
    void modelReset();
    void elementsAdded(const bitvector& elementIds);
    void elementsDeleted(const bitvector& elementIds);
    void elementsChanged(const bitvector& elementIds);

protected:
    virtual std::vector<RowKey> buildRows() = 0;
    virtual QIcon makeElementIcon(std::uint32_t elementId);
    virtual QString makeElementName(std::uint32_t elementId);
    // Added elements become the editor's selection unless the command keeps it.
    virtual void selectElements(const bitvector& elementIds);
    const Archive::ConstObjectPtr<Timeline>& timeline() const { return m_timeline; }

private:
    void rebuildRows();
    template <class Ids> bitvector collect(const Ids& ids) const;
    // Drops the boundaries of every row an element of the set plays on.
    void invalidateRows(const bitvector& ids);
    void retake(Archive::ObjectId timelineId);
    void reportChanged(Archive::ObjectId timelineId, const bitvector& ids);

    Archive::ConstObjectPtr<Timeline> m_timeline;
    std::vector<RowKey> m_rows;
    mutable std::map<RowKey, std::optional<Boundaries>> m_rowBoundaries;
    std::map<std::uint32_t, std::pair<QIcon, QString>> m_elementLabels;
    bool m_editing = false;
};
