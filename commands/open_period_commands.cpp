#include "commands/open_period_commands.h"

#include "commands/operations/open_period_operations.h"

#include "model/opening_times_tag_set.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include <QObject>

#include <algorithm>

namespace {

// The id set of one period.
constexpr std::size_t periodSetBits = 1000;

Archive::ConstObjectPtr<OpeningTimesTagSet> committedTagSet(Archive::ObjectId id)
{
    if (id == Archive::INVALID_OBJECT)
        return {};
    return Archive::ConstObjectPtr<OpeningTimesTagSet>::find(id);
}

// A larger id widens the set.
bitvector onePeriod(Archive::ObjectId period)
{
    if (period == Archive::INVALID_OBJECT)
        return bitvector(periodSetBits);
    bitvector periods(std::max<std::size_t>(periodSetBits, std::size_t(period) + 1));
    periods.set(period);
    return periods;
}

} // namespace

DeleteOpenPeriodCommand::DeleteOpenPeriodCommand(const bitvector& periods, Archive::ObjectId tagSet)
    : RecordedEditCommand(QObject::tr("Delete open period")), m_periods(periods), m_tagSet(tagSet)
{
}

DeleteOpenPeriodCommand::DeleteOpenPeriodCommand(Archive::ObjectId period, Archive::ObjectId tagSet)
    : DeleteOpenPeriodCommand(onePeriod(period), tagSet)
{
}

DeleteOpenPeriodCommand::~DeleteOpenPeriodCommand() = default;

bool DeleteOpenPeriodCommand::prepare()
{
    const auto tagSet = committedTagSet(m_tagSet);
    if (!tagSet)
        return false;
    for (auto bit = m_periods.find_first(); bit != bitvector::npos; bit = m_periods.find_next(bit))
        if (!tagSet->findEntry(std::uint32_t(bit)))
            m_periods.reset(bit);
    return m_periods.any();
}

void DeleteOpenPeriodCommand::firstExecution()
{
    for (auto bit = m_periods.find_first(); bit != bitvector::npos; bit = m_periods.find_next(bit))
        TovikOperations::deleteOpenPeriod(std::uint32_t(bit), m_tagSet);
}

OpenPeriodTimeCommand::OpenPeriodTimeCommand(const QString& text, Archive::ObjectId period, int day,
                                             const QTime& time, Archive::ObjectId tagSet)
    : RecordedEditCommand(text), m_period(period), m_day(day), m_time(time), m_tagSet(tagSet)
{
}

OpenPeriodTimeCommand::~OpenPeriodTimeCommand() = default;

bool OpenPeriodTimeCommand::prepare()
{
    if (m_period == Archive::INVALID_OBJECT || m_day < 0 || m_day > 7 || !m_time.isValid())
        return false;
    const auto tagSet = committedTagSet(m_tagSet);
    return tagSet && tagSet->findEntry(m_period);
}

SetOpenPeriodStartCommand::SetOpenPeriodStartCommand(Archive::ObjectId period, int day,
                                                     const QTime& time, Archive::ObjectId tagSet)
    : OpenPeriodTimeCommand(QObject::tr("Set open period start"), period, day, time, tagSet)
{
}

SetOpenPeriodStartCommand::~SetOpenPeriodStartCommand() = default;

void SetOpenPeriodStartCommand::firstExecution()
{
    TovikOperations::setOpenPeriodStart(m_period, std::uint8_t(m_day), m_time, m_tagSet);
}

SetOpenPeriodEndCommand::SetOpenPeriodEndCommand(Archive::ObjectId period, int day,
                                                 const QTime& time, Archive::ObjectId tagSet)
    : OpenPeriodTimeCommand(QObject::tr("Set open period end"), period, day, time, tagSet)
{
}

SetOpenPeriodEndCommand::~SetOpenPeriodEndCommand() = default;

void SetOpenPeriodEndCommand::firstExecution()
{
    TovikOperations::setOpenPeriodEnd(m_period, std::uint8_t(m_day), m_time, m_tagSet);
}

MoveOpenPeriodCommand::MoveOpenPeriodCommand(Archive::ObjectId period, int day, const QTime& time,
                                             Archive::ObjectId tagSet)
    : OpenPeriodTimeCommand(QObject::tr("Shift open period"), period, day, time, tagSet)
{
}

MoveOpenPeriodCommand::~MoveOpenPeriodCommand() = default;

void MoveOpenPeriodCommand::firstExecution()
{
    TovikOperations::moveOpenPeriod(m_period, std::uint8_t(m_day), m_time, m_tagSet);
}
