// The selection of elements of the timeline a TimelineRowModel shows, and the turning of each
// user edit of them into one step: dragging (the selection moved, or its start or end edges
// moved, within limits that keep every element at least 100 ms long and inside its first row's
// free space), typed times and modifications of each element. The drag snaps its edge to the
// element boundaries within 5 pixels, else to the time grid. The edits themselves are virtual
// and do nothing here; TovikTimelineElEditor builds the undo commands.
#pragma once

#include "widgets/scene/timeline/timeline_row_model.h"

#include "zelkor_core/containers/bitvector.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TimelineEl;

// An element's span under a drag's offset.
struct TimelineElSpan
{
    std::uint32_t elementId = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

class TimelineElEditor : public QObject
{
    Q_OBJECT
public:
    enum SelectionFlag { Select = 1, Deselect = 2, Clear = 4 };
    using Modifier = std::function<void(unsigned, TimelineEl&)>;
    static constexpr std::int64_t minimumLength = 100;

    class AbstractDragOperation
    {
    public:
        AbstractDragOperation(TimelineElEditor* editor, std::int64_t anchor, std::int64_t minDelta,
                              std::int64_t maxDelta);
        virtual ~AbstractDragOperation();
        virtual TimelineElSpan apply(std::uint32_t elementId, const TimelineElEditor& editor,
                                     std::int64_t delta) const = 0;

        TimelineElEditor* editor;
        std::int64_t anchor;
        std::int64_t minDelta;
        std::int64_t maxDelta;
        std::int64_t delta = 0;
    };
    class MoveOperation;
    class SetStartOperation;
    class SetEndOperation;

    explicit TimelineElEditor(TimelineRowModel* rowModel, QObject* parent = nullptr);
    ~TimelineElEditor() override;

    TimelineRowModel* rowModel() const { return m_rowModel; }

    // ---- Selection ----
    void select(std::uint32_t elementId, int flags);
    void setSelection(const bitvector& selection);
    void selectAll();
    void deselect(const bitvector& ids);
    void clearSelection();
    const bitvector& selection() const { return m_selection; }
    bool isSelected(std::uint32_t elementId) const;
    // The selected ids in ascending order.
    std::vector<std::uint32_t> selectedIds() const;

    // ---- Queries (the five over the selection need a non-empty one) ----
    std::int32_t getTimelineId() const { return m_rowModel->getTimelineId(); }
    const TimelineEl& getElement(std::uint32_t id) const { return m_rowModel->getElement(id); }
    std::int64_t getStartTime(std::uint32_t id) const { return m_rowModel->getStartTime(id); }
    std::int64_t getEndTime(std::uint32_t id) const { return m_rowModel->getEndTime(id); }
    std::uint32_t getEarliestSelectedElement() const;
    std::uint32_t getLatestSelectedElement() const;
    std::int64_t getShortestSelectedLength() const;
    std::int64_t getFreeSpaceBefore() const;
    std::int64_t getFreeSpaceAfter() const;

    // ---- Drags ----
    void beginDrag(const TimelineElHit& hit);
    // The offset of the pointer since the drag began; answers where the dragged edge lies now.
    std::int64_t updateDrag(std::int64_t offset, double pixelsPerMs);
    TimelineElSpan getDragSpan(std::uint32_t elementId) const;
    void endDrag();
    void cancelDrag();
    bool isDragging() const { return m_dragOperation != nullptr; }
    bool isDragged(std::uint32_t elementId) const { return isDragging() && isSelected(elementId); }
    std::int64_t snapTime(std::int64_t time, double pixelsPerMs) const;
    std::pair<std::int64_t, bool> snapToPresets(std::int64_t time, double pixelsPerMs) const;

    // ---- Edits ----
    virtual bool isSnapToPresetsEnabled() const;
    virtual void modifyElements(const QString& text, Modifier modifier, int editKey);
    virtual bool setStartTime(int time);
    virtual bool setEndTime(int time);
    virtual bool setLength(int length);
    virtual bool setFadeTime(int time);
    virtual bool setReleaseTime(int time);

signals:
    void selectionChanged();

protected:
    virtual void onTimelineChanged();
    virtual void onSelectionChanged();
    virtual bool commitMove(const std::vector<TimelineElSpan>& spans);
    virtual bool commitStartTimes(const std::vector<TimelineElSpan>& spans);
    virtual bool commitEndTimes(const std::vector<TimelineElSpan>& spans);
    int takeEditKey() { return m_nextEditKey++; }

private:
    void announceSelection();
    // The row with the smallest key of the element's rows.
    TimelineRowModel::RowKey firstRow(std::uint32_t id) const;

    TimelineRowModel* m_rowModel;
    bitvector m_selection;
    std::unique_ptr<AbstractDragOperation> m_dragOperation;
    int m_dragKind = -1;
    int m_nextEditKey = 1;
};
