#include "model/annual_event_tag.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    annualEventTagRegistrar(AnnualEventTag::staticTypeCode(),
                            &Archive::newInstance<AnnualEventTag, Archive::ObjectBase>);

// The longest length of each month, February with its leap day.
int longestMonthLength(int month)
{
    switch (month) {
    case 2:
        return 29;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

} // namespace

bool AnnualEventTag::isValidDate() const
{
    return m_month >= 1 && m_month <= 12 && m_day >= 1 && m_day <= longestMonthLength(m_month);
}

QDate AnnualEventTag::nextOccurrence(const QDate& today) const
{
    if (!isValidDate() || !today.isValid())
        return QDate();
    const int year = today.year();
    const QDate thisYear(year, m_month, m_day);
    if (thisYear.isValid() && thisYear >= today)
        return thisYear;
    if (m_month == 2 && m_day == 29) {
        // The next year divisible by four; a century year without the leap day is passed over.
        QDate leapDay;
        for (int leapYear = year - year % 4 + 4; !leapDay.isValid(); leapYear += 4)
            leapDay = QDate(leapYear, 2, 29);
        return leapDay;
    }
    return QDate(year + 1, m_month, m_day);
}

QDate AnnualEventTag::nextOccurrence() const
{
    return nextOccurrence(QDate::currentDate());
}

void AnnualEventTag::streamIn(InStream& in)
{
    Tag::streamIn(in);
    quint8 day = 0, month = 0;
    in >> day >> month;
    Archive::StreamDetail::checkElement(in);
    m_day = day;
    m_month = month;
    readScheduledEvent(in);
}

void AnnualEventTag::streamOut(OutStream& out) const
{
    Tag::streamOut(out);
    out << static_cast<quint8>(m_day) << static_cast<quint8>(m_month);
    writeScheduledEvent(out);
}

AnnualEventTag* AnnualEventTag::clone() const
{
    auto* copy = new AnnualEventTag(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
