// The undo commands of the open periods of an opening-times tag set (typed array 46), which the
// opening-times pages of the tag configuration (their week view shifts a period and drags its
// start or end) and the schedule dialog's event editor push: deleting periods with their
// events, and re-timing or shifting one period, after which the schedule builder rewrites the
// set's events. A period is named by the id of its event. Each is one undo step that swaps the
// recorded tag set, events and open tag; prepare refuses, silently, a tag set or period that the
// committed project does not hold and a day outside 0 (Sunday) .. 7 (every day).
#pragma once

#include "commands/recorded_edit_command.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/object_base.h"

#include <QTime>

class DeleteOpenPeriodCommand : public RecordedEditCommand
{
public:
    DeleteOpenPeriodCommand(const bitvector& periods, Archive::ObjectId tagSet);
    DeleteOpenPeriodCommand(Archive::ObjectId period, Archive::ObjectId tagSet);
    ~DeleteOpenPeriodCommand() override;

    // A tag set of the project holding at least one of the periods; the others are dropped.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    bitvector m_periods;
    Archive::ObjectId m_tagSet;
};

// The shared form of the three commands that re-time one period: the period, the day (0 Sunday
// .. 6 Saturday, 7 every day), the time and the tag set.
class OpenPeriodTimeCommand : public RecordedEditCommand
{
public:
    ~OpenPeriodTimeCommand() override;

    bool prepare() override;

protected:
    OpenPeriodTimeCommand(const QString& text, Archive::ObjectId period, int day, const QTime& time,
                          Archive::ObjectId tagSet);

    Archive::ObjectId m_period;
    int m_day;
    QTime m_time;
    Archive::ObjectId m_tagSet;
};

class SetOpenPeriodStartCommand : public OpenPeriodTimeCommand
{
public:
    SetOpenPeriodStartCommand(Archive::ObjectId period, int day, const QTime& time,
                              Archive::ObjectId tagSet);
    ~SetOpenPeriodStartCommand() override;

protected:
    void firstExecution() override;
};

class SetOpenPeriodEndCommand : public OpenPeriodTimeCommand
{
public:
    SetOpenPeriodEndCommand(Archive::ObjectId period, int day, const QTime& time,
                            Archive::ObjectId tagSet);
    ~SetOpenPeriodEndCommand() override;

protected:
    void firstExecution() override;
};

// "Shift open period": the period starts at the day and time, keeping its length.
class MoveOpenPeriodCommand : public OpenPeriodTimeCommand
{
public:
    MoveOpenPeriodCommand(Archive::ObjectId period, int day, const QTime& time,
                          Archive::ObjectId tagSet);
    ~MoveOpenPeriodCommand() override;

protected:
    void firstExecution() override;
};
