#include "property_models/locale_property_model.h"

#include "commands/set_property_command.h"

#include "model/project_properties.h"

#include "archive/object_access.h"

LocalePropertyModel::LocalePropertyModel(QObject* parent) : AbstractPropertyModel(parent) {}

void LocalePropertyModel::setLocaleData(const LocaleData& locale)
{
    setUse12HourClock(locale.use12HourClock);
    setDateFormat(locale.dateFormat);
}

bool LocalePropertyModel::setUse12HourClock(bool use12HourClock)
{
    if (m_locale.use12HourClock == use12HourClock)
        return false;
    m_locale.use12HourClock = use12HourClock;
    emitValueChanged(Use12HourClock);
    return true;
}

bool LocalePropertyModel::setDateFormat(const QString& dateFormat)
{
    if (m_locale.dateFormat == dateFormat)
        return false;
    m_locale.dateFormat = dateFormat;
    emitValueChanged(DateFormat);
    return true;
}

LocaleData LocalePropertyModel::storedLocaleData(int dbId)
{
    const auto properties =
        Archive::findObject<ProjectProperties>(ProjectProperties::singletonId, dbId);
    return properties ? properties->getLocaleData() : LocaleData();
}

void LocalePropertyModel::loadFromProject()
{
    setLocaleData(storedLocaleData());
}

QVariant LocalePropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case Use12HourClock:
        return m_locale.use12HourClock;
    case DateFormat:
        return m_locale.dateFormat;
    default:
        return QVariant();
    }
}

bool LocalePropertyModel::setValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Use12HourClock:
        return setUse12HourClock(value.toBool());
    case DateFormat:
        return setDateFormat(value.toString());
    default:
        return false;
    }
}

std::vector<int> LocalePropertyModel::propertyIds() const
{
    return {Use12HourClock, DateFormat};
}

std::unique_ptr<ArchiveCommand> LocalePropertyModel::makeCommitCommand() const
{
    return std::make_unique<SetPropertyCommand<ProjectProperties, LocaleData, const LocaleData&>>(
        ProjectProperties::singletonId, m_locale, &ProjectProperties::getLocaleData,
        QObject::tr("Set Locale"), &ProjectProperties::setLocaleData, false);
}
