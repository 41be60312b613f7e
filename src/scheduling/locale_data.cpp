#include "scheduling/locale_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar localeDataRegistrar(LocaleData::staticTypeCode(),
                                                         &Archive::newInstance<LocaleData>);

} // namespace

LocaleData LocaleData::fromSystemLocale(const QLocale& locale)
{
    return fromFormats(locale.dateFormat(QLocale::ShortFormat),
                       locale.timeFormat(QLocale::ShortFormat));
}

LocaleData LocaleData::fromFormats(const QString& shortDateFormat, const QString& shortTimeFormat)
{
    LocaleData data;
    data.use12HourClock = shortTimeFormat.contains(QLatin1String("AP"), Qt::CaseInsensitive);
    data.dateFormat = shortDateFormat.contains(QLatin1String("D/M"), Qt::CaseInsensitive)
                          ? QStringLiteral("dd/MM/yyyy")
                          : QStringLiteral("MM/dd/yyyy");
    return data;
}

void LocaleData::write(OutStream& out) const
{
    out << use12HourClock << dateFormat;
}

void LocaleData::read(InStream& in)
{
    bool twelveHour = false;
    QString format;
    in >> twelveHour >> format;
    Archive::StreamDetail::checkElement(in);
    use12HourClock = twelveHour;
    dateFormat = format;
}
