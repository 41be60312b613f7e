#include "scheduling/event/date_range.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace Scheduling {

namespace {

const Archive::ModelFactoryRegistrar dateRangeRegistrar(DateRange::staticTypeCode(),
                                                        &Archive::newInstance<DateRange>);

} // namespace

bool DateRange::isValid() const
{
    return first.isValid() && last.isValid() && !(last < first);
}

bool DateRange::contains(const QDate& date) const
{
    return isValid() && first <= date && date <= last;
}

QString DateRange::toString(QLocale::FormatType format) const
{
    const QLocale locale = QLocale::system();
    return locale.toString(first, format) + QLatin1Char('-') + locale.toString(last, format);
}

bool DateRange::operator<(const DateRange& other) const
{
    if (first != other.first)
        return first < other.first;
    return last < other.last;
}

void DateRange::write(OutStream& out) const
{
    out << first << last;
}

void DateRange::read(InStream& in)
{
    QDate from;
    QDate to;
    in >> from >> to;
    Archive::StreamDetail::checkElement(in);
    first = from;
    last = to;
}

} // namespace Scheduling
