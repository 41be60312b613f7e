#include "property_models/locale_property_model.h"

#include "property_signal_log.h"
#include "support/kind_table_database.h"

#include "model/project_properties.h"

#include "archive/object_access.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalePropertyModelTest, StartsWithA24HourClockAndDayFirstDates)
{
    LocalePropertyModel model(nullptr);
    EXPECT_EQ(model.propertyIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(model.value(0), QVariant(false));
    EXPECT_EQ(model.value(1), QVariant(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(model.value(2).isValid());
    EXPECT_FALSE(model.setValue(2, QStringLiteral("MM/dd/yyyy")));
}

TEST(LocalePropertyModelTest, SetValueConvertsAndReportsOnlyChanges)
{
    struct Case
    {
        int id;
        QVariant value;
        bool changed;
        bool use12HourClock;
        QString dateFormat;
    };
    const QString dayFirst = QStringLiteral("dd/MM/yyyy");
    const Case cases[] = {
        {0, true, true, true, dayFirst},
        {0, false, false, false, dayFirst},
        // Truth values: a non-zero number and the text "true" are true.
        {0, 7, true, true, dayFirst},
        {0, QStringLiteral("true"), true, true, dayFirst},
        {0, 0, false, false, dayFirst},
        {1, QStringLiteral("MM/dd/yyyy"), true, false, QStringLiteral("MM/dd/yyyy")},
        {1, dayFirst, false, false, dayFirst},
        // A pattern the page does not offer is stored all the same.
        {1, QStringLiteral("yyyy-MM-dd"), true, false, QStringLiteral("yyyy-MM-dd")},
    };
    for (const Case& c : cases) {
        LocalePropertyModel model(nullptr);
        PropertySignalLog log(model);
        EXPECT_EQ(model.setValue(c.id, c.value), c.changed) << c.value.toString().toStdString();
        EXPECT_EQ(model.localeData().use12HourClock, c.use12HourClock);
        EXPECT_EQ(model.localeData().dateFormat, c.dateFormat);
        EXPECT_EQ(log.values, c.changed ? std::vector<int>{c.id} : std::vector<int>{});
    }
}

TEST(LocalePropertyModelTest, LoadingARecordEmitsTheFlagBeforeTheFormat)
{
    LocalePropertyModel model(nullptr);
    PropertySignalLog log(model);
    LocaleData locale;
    locale.use12HourClock = true;
    locale.dateFormat = QStringLiteral("MM/dd/yyyy");
    model.setLocaleData(locale);
    EXPECT_EQ(log.values, (std::vector<int>{0, 1}));
    log.clear();
    model.setLocaleData(locale);
    EXPECT_TRUE(log.values.empty());
    // Toggling twice ends where it started.
    EXPECT_TRUE(model.setUse12HourClock(false));
    EXPECT_TRUE(model.setUse12HourClock(true));
    EXPECT_EQ(model.localeData(), locale);
}

class LocaleStoredTest : public KindTableDatabaseTest
{
};

TEST_F(LocaleStoredTest, AProjectWithoutPropertiesReadsTheDefaultLocale)
{
    EXPECT_EQ(LocalePropertyModel::storedLocaleData(dbId), LocaleData());
    LocalePropertyModel model(nullptr);
    model.setUse12HourClock(true);
    model.loadFromProject();
    EXPECT_EQ(model.localeData(), LocaleData());
}

TEST_F(LocaleStoredTest, LoadsTheStoredLocale)
{
    LocaleData stored;
    stored.use12HourClock = true;
    stored.dateFormat = QStringLiteral("d.M.yy");
    edit([&] {
        auto properties = Archive::ObjectPtr<ProjectProperties>::create();
        properties->setLocaleData(stored);
        Archive::ObjectId id = ProjectProperties::singletonId;
        Archive::addObject(getArrayIdForType<ProjectProperties>(), id, properties);
    });
    LocalePropertyModel model(nullptr);
    model.loadFromProject();
    EXPECT_EQ(model.value(0), QVariant(true));
    EXPECT_EQ(model.value(1), QVariant(QStringLiteral("d.M.yy")));
}

} // namespace
