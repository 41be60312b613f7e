#include "property_models/project_profile_property_model.h"

#include "property_signal_log.h"
#include "support/kind_table_database.h"

#include "model/project_properties.h"

#include "archive/object_access.h"

#include <gtest/gtest.h>

namespace {

using Flags = AbstractPropertyModel::Flags;

TEST(ProjectProfilePropertyModelTest, StartsEmptyWithThreeEditableStrings)
{
    ProjectProfilePropertyModel model(nullptr);
    EXPECT_EQ(model.propertyIds(), (std::vector<int>{0, 1, 2}));
    for (int id : {0, 1, 2}) {
        EXPECT_EQ(model.value(id), QVariant(QString())) << id;
        EXPECT_EQ(model.flags(id),
                  Flags(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible))
            << id;
    }
}

TEST(ProjectProfilePropertyModelTest, SettingTheCurrentNameChangesNothing)
{
    ProjectProfilePropertyModel model(nullptr);
    ASSERT_TRUE(model.setName(QStringLiteral("Foyer")));
    PropertySignalLog log(model);
    EXPECT_FALSE(model.setName(QStringLiteral("Foyer")));
    EXPECT_FALSE(model.setValue(0, QStringLiteral("Foyer")));
    EXPECT_TRUE(log.values.empty());
}

TEST(ProjectProfilePropertyModelTest, LoadingAProfileEmitsOnlyForChangedFields)
{
    ProjectProfilePropertyModel model(nullptr);
    model.setProfile({QStringLiteral("Foyer"), QStringLiteral("Ann"), QStringLiteral("a\nb")});
    PropertySignalLog log(model);
    model.setProfile({QStringLiteral("Foyer"), QStringLiteral("Bob"), QStringLiteral("a\nb")});
    EXPECT_EQ(log.values, (std::vector<int>{1}));
    EXPECT_EQ(model.value(1), QVariant(QStringLiteral("Bob")));

    log.clear();
    model.setProfile({QStringLiteral("Hall"), QString(), QString()});
    EXPECT_EQ(log.values, (std::vector<int>{0, 1, 2}));
}

TEST(ProjectProfilePropertyModelTest, SetValueWritesEachFieldAndRefusesOtherIds)
{
    struct Case
    {
        int id;
        QVariant value;
        bool changed;
        QString name, author, notes;
    };
    const Case cases[] = {
        {0, QStringLiteral("Atrium"), true, QStringLiteral("Atrium"), {}, {}},
        {1, QStringLiteral("Kim"), true, {}, QStringLiteral("Kim"), {}},
        // Notes keep their line feeds in the copy.
        {2, QStringLiteral("one\ntwo"), true, {}, {}, QStringLiteral("one\ntwo")},
        // A number is stored as the text the conversion gives.
        {0, 42, true, QStringLiteral("42"), {}, {}},
        {0, QString(), false, {}, {}, {}},
        {3, QStringLiteral("x"), false, {}, {}, {}},
        {-1, QStringLiteral("x"), false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        ProjectProfilePropertyModel model(nullptr);
        PropertySignalLog log(model);
        EXPECT_EQ(model.setValue(c.id, c.value), c.changed) << c.id;
        EXPECT_EQ(model.profile().userName, c.name) << c.id;
        EXPECT_EQ(model.profile().author, c.author) << c.id;
        EXPECT_EQ(model.profile().notes, c.notes) << c.id;
        EXPECT_EQ(log.values.size(), c.changed ? 1u : 0u) << c.id;
        EXPECT_FALSE(model.value(c.id < 0 || c.id > 2 ? c.id : 9).isValid());
    }
}

TEST(ProjectProfilePropertyModelTest, HugeAndControlTextsAreKeptAsTyped)
{
    ProjectProfilePropertyModel model(nullptr);
    const QString huge(10000, QLatin1Char('n'));
    const QString control = QStringLiteral("a\tb\x01\rc");
    EXPECT_TRUE(model.setValue(0, huge));
    EXPECT_TRUE(model.setValue(1, control));
    EXPECT_EQ(model.value(0).toString(), huge);
    EXPECT_EQ(model.value(1).toString(), control);
}

class ProjectProfileStoredTest : public KindTableDatabaseTest
{
};

TEST_F(ProjectProfileStoredTest, AProjectWithoutPropertiesReadsTheDefaultProfile)
{
    ASSERT_FALSE(Archive::findObject<ProjectProperties>(0, dbId));
    EXPECT_EQ(ProjectProfilePropertyModel::storedProfile(dbId), ProjectProfile());
    ProjectProfilePropertyModel model(nullptr);
    model.setName(QStringLiteral("old"));
    model.loadFromProject();
    EXPECT_EQ(model.profile(), ProjectProfile());
}

TEST_F(ProjectProfileStoredTest, LoadsTheStoredProfile)
{
    edit([] {
        auto properties = Archive::ObjectPtr<ProjectProperties>::create();
        properties->setProfile(
            {QStringLiteral("Two\nlines"), QStringLiteral("Ann"), QStringLiteral("n1\nn2")});
        Archive::ObjectId id = ProjectProperties::singletonId;
        Archive::addObject(getArrayIdForType<ProjectProperties>(), id, properties);
    });
    ProjectProfilePropertyModel model(nullptr);
    PropertySignalLog log(model);
    model.loadFromProject();
    // The stored name had its line feed turned into a blank by the record.
    EXPECT_EQ(model.value(0), QVariant(QStringLiteral("Two lines")));
    EXPECT_EQ(model.value(1), QVariant(QStringLiteral("Ann")));
    EXPECT_EQ(model.value(2), QVariant(QStringLiteral("n1\nn2")));
    EXPECT_EQ(log.values, (std::vector<int>{0, 1, 2}));
}

} // namespace
