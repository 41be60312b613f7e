// The mouse handling of the calendar page's schedule views: a click on an empty day selects it,
// double-clicking empty cells or dragging out a range asks for a new event, double-clicking an
// event asks to edit it, and dragging an occurrence or one of its edges changes it at once through
// one undo command on the engine's undo manager. A move or start change onto a date that the
// series excludes is refused and reported.
#pragma once

#include "scheduling/views/mouse_handling.h"

#include "archive/object_base.h"

#include "zelkor_core/chrono_meta_type.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

#include <chrono>

class TovikAppEngine;

class TovikScheduleMouseHandling : public QObject, public Scheduling::MouseHandler
{
    Q_OBJECT

public:
    // engine is not owned; its undo manager receives the commands.
    explicit TovikScheduleMouseHandling(TovikAppEngine* engine);
    ~TovikScheduleMouseHandling() override;

    void addNewRange(const QDateTime& start, const QDateTime& end) override;
    void moveInstance(const Scheduling::EventInstance& occurrence, const QDateTime& start) override;
    void modifyInstanceStart(const Scheduling::EventInstance& occurrence,
                             const QDateTime& start) override;
    void modifyInstanceEnd(const Scheduling::EventInstance& occurrence,
                           const QDateTime& end) override;
    bool handlePress(QMouseEvent* event, int clickCount) override;

signals:
    void addNewEvent(const QDateTime& start, std::chrono::seconds duration);
    void editEvent(Archive::ObjectId eventId);
    void dateSelected(const QDate& date);
    void moveInstanceFailed(Archive::ObjectId eventId, const QDate& rejectedNewDate);
    void modifyInstanceStartFailed(Archive::ObjectId eventId, const QDate& rejectedNewDate);

private:
    // Whether the occurrence's series excludes the date of start.
    static bool isExcluded(const Scheduling::EventInstance& occurrence, const QDateTime& start);
    template <class Command> void pushCommand(std::unique_ptr<Command> command);

    TovikAppEngine* m_engine = nullptr;
};
