// An editable copy of the project's display locale (12-hour clock, date format), which also
// applies to every connected touch device. Setting a property changes only the copy; the locale
// page commits the whole record with one undo command.
#pragma once

#include "scheduling/locale_data.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <memory>

class ArchiveCommand;

class LocalePropertyModel : public AbstractPropertyModel
{
public:
    enum Property { Use12HourClock = 0, DateFormat = 1 };

    explicit LocalePropertyModel(QObject* parent = nullptr);

    const LocaleData& localeData() const { return m_locale; }
    // Stores the flag, then the format, emitting for each that changed.
    void setLocaleData(const LocaleData& locale);
    bool setUse12HourClock(bool use12HourClock);
    bool setDateFormat(const QString& dateFormat);

    // The locale of the project properties of a database; the default locale when the project
    // has no properties object (an old project).
    static LocaleData storedLocaleData(int dbId = 0);
    void loadFromProject();
    // "Set Locale" on the project properties object with the held locale, not mergeable; it
    // changes nothing (and the undo manager refuses it) when the stored locale equals the held one
    // or the project has no properties object.
    std::unique_ptr<ArchiveCommand> makeCommitCommand() const;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    std::vector<int> propertyIds() const override;

private:
    LocaleData m_locale;
};
