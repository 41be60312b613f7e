// The mouse handling of the opening-times week view: a double click on an empty place or a
// dragged-out range asks for a new open period, a double click on a period asks to edit it, and
// moving a period or pulling its start or end pushes the matching undo command on the engine's
// undo manager. Periods are named by the id of their schedule event.
#pragma once

#include "scheduling/views/mouse_handling.h"

#include "model/open_period_times.h"

#include "archive/object_base.h"

#include <QMetaType>
#include <QObject>

class TovikAppEngine;

// A span of the week: start weekday and time, end weekday and time (0 Sunday to 6 Saturday).
using TimeRangeInWeek = OpenPeriodTimes;
Q_DECLARE_METATYPE(TimeRangeInWeek)

class OpeningTimesMouseHandler : public QObject, public Scheduling::MouseHandler
{
    Q_OBJECT
public:
    OpeningTimesMouseHandler(TovikAppEngine& engine, int tagSetId, QObject* parent = nullptr);
    ~OpeningTimesMouseHandler() override;

    void addNewRange(const QDateTime& start, const QDateTime& end) override;
    void moveInstance(const Scheduling::EventInstance& occurrence, const QDateTime& start) override;
    void modifyInstanceStart(const Scheduling::EventInstance& occurrence,
                             const QDateTime& start) override;
    void modifyInstanceEnd(const Scheduling::EventInstance& occurrence,
                           const QDateTime& end) override;
    bool handlePress(QMouseEvent* event, int clickCount) override;

    // The tag set whose periods new ranges and edits go to.
    int tagSetId() const { return m_tagSetId; }
    void setTagSetId(int tagSetId) { m_tagSetId = tagSetId; }

    // The range an hour long from the date-time; invalid input gives an invalid range.
    static TimeRangeInWeek hourFrom(const QDateTime& start);
    // The range between two date-times of the week view.
    static TimeRangeInWeek rangeBetween(const QDateTime& start, const QDateTime& end);

signals:
    void addNewPeriod(const TimeRangeInWeek& range);
    void editPeriod(Archive::ObjectId eventId);

private:
    template <class Command> void pushTimeCommand(std::int32_t eventId, const QDateTime& at);

    TovikAppEngine& m_engine;
    int m_tagSetId;
};
