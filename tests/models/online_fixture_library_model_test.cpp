// The online index as a checkable tree: grouping of modes, "Local"/"Local*" marks, tristate checks
// up to the overall state, and the download paths, which never leave the fixture folder.
#include "models/online_fixture_library_model.h"
#include "models/online_library_tree_model_item.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/online_fixture_library.h"

#include "model/fixture_model.h"

#include "support/test_files.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class OnlineFixtureLibraryModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library = std::make_unique<FixtureLibrary>(QString(), QString(), QString());
        QByteArray table("Generic = 0\nAcme Lights = 7\n");
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        library->loadManufacturers(&buffer);
    }

    QString root() const { return work.path() + QStringLiteral("/downloads"); }

    // Writes the index with the rows given as SQL values and opens the library over it.
    std::unique_ptr<OnlineFixtureLibraryModel> makeModel(const QStringList& rows)
    {
        QDir().mkpath(root() + QStringLiteral("/fixtures"));
        const QString path = root() + QStringLiteral("/fixtures/fixture_index.sqlite");
        QFile::remove(path);
        QString sql = QStringLiteral(
            "CREATE TABLE fixtures (manuId INTEGER, modelId INTEGER, modeId INTEGER, name TEXT, "
            "filename TEXT, revision INTEGER, generatorRev INTEGER, class TEXT, modeName TEXT);");
        for (const QString& row : rows)
            sql += QStringLiteral("INSERT INTO fixtures VALUES (%1);").arg(row);
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {path});
        EXPECT_TRUE(sqlite.waitForStarted());
        sqlite.write(sql.toUtf8());
        sqlite.closeWriteChannel();
        EXPECT_TRUE(sqlite.waitForFinished());
        EXPECT_EQ(sqlite.exitCode(), 0);
        online = std::make_unique<OnlineFixtureLibrary>(QString(), QString(), QString(), root());
        return std::make_unique<OnlineFixtureLibraryModel>(*library, *online);
    }

    QTemporaryDir work;
    std::unique_ptr<FixtureLibrary> library;
    std::unique_ptr<OnlineFixtureLibrary> online;
};

TEST_F(OnlineFixtureLibraryModelTest, ModesOfOneModelFormAGroupInRowOrder)
{
    FixtureModel local;
    local.spec().key = FixtureModelKey(7, 2, 0);
    local.spec().name = QStringLiteral("Par 3ch");
    library->addModel(local, FixtureLibraryTypes::BuiltIn, QString());
    const auto model = makeModel({"7, 2, 0, 'Par 3ch', 'par3.txt', 1, 1, 'led', '3ch'",
                                  "7, 2, 1, 'Par 5ch', 'par5.txt', 1, 1, 'led', '5ch'",
                                  "7, 2, 2, 'Par 7ch', 'par7.txt', 1, 1, 'led', '7ch'"});
    QAbstractItemModelTester tester(model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex manufacturer = model->index(0, 0);
    EXPECT_EQ(manufacturer.data().toString(), QStringLiteral("Acme Lights"));
    ASSERT_EQ(model->rowCount(manufacturer), 1);
    const QModelIndex group = model->index(0, 0, manufacturer);
    EXPECT_EQ(group.data().toString(), QStringLiteral("Par"));
    EXPECT_EQ(model->index(0, 1, manufacturer).data().toString(), QString());
    ASSERT_EQ(model->rowCount(group), 3);
    const QStringList modes{"3ch", "5ch", "7ch"};
    const QStringList files{"par3.txt", "par5.txt", "par7.txt"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(model->index(row, 0, group).data().toString(), modes[row]);
        EXPECT_EQ(model->index(row, 1, group).data().toString(), files[row]);
    }
    // Local types have no revision of their own: an update is always offered.
    EXPECT_EQ(model->index(0, 2, group).data().toString(), QStringLiteral("Local*"));
    EXPECT_EQ(model->index(1, 2, group).data().toString(), QString());
    // The mark's tool tip says what it means.
    EXPECT_EQ(
        model->index(0, 2, group).data(Qt::ToolTipRole).toString(),
        QStringLiteral("In your local library. The online library may hold a newer version."));
    EXPECT_TRUE(model->index(1, 2, group).data(Qt::ToolTipRole).toString().isEmpty());
    EXPECT_TRUE(model->index(0, 2, manufacturer).data(Qt::ToolTipRole).toString().isEmpty());
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Update Available"));
    EXPECT_FALSE(model->setData(model->index(0, 1, group), 2, Qt::CheckStateRole));
    EXPECT_FALSE(model->setData(model->index(0, 2, group), 2, Qt::CheckStateRole));
    EXPECT_TRUE(model->flags(group) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model->flags(model->index(0, 1, group)) & Qt::ItemIsUserCheckable);
}

TEST_F(OnlineFixtureLibraryModelTest, ChecksRollUpAndGiveThePathsToDownload)
{
    const auto model = makeModel({"7, 2, 0, 'Par A', 'a.txt', 1, 1, 'led', 'A'",
                                  "7, 2, 1, 'Par B', 'b.txt', 1, 1, 'led', 'B'",
                                  "1024, 1, 0, 'Ballast', 'ballast.txt', 1, 1, 'dali', ''",
                                  "0, 3, 0, 'Dimmer', 'dimmer.txt', 1, 1, 'conventional', ''"});
    QSignalSpy overall(model.get(), &OnlineFixtureLibraryModel::allItemsCheckedStateChanged);
    const QModelIndex acme = model->index(0, 0);
    ASSERT_EQ(acme.data().toString(), QStringLiteral("Acme Lights"));
    const QModelIndex group = model->index(0, 0, acme);
    EXPECT_TRUE(model->setData(model->index(1, 0, group), 2, Qt::CheckStateRole));
    EXPECT_EQ(group.data(Qt::CheckStateRole).toInt(), 1);
    EXPECT_EQ(acme.data(Qt::CheckStateRole).toInt(), 1);
    ASSERT_EQ(overall.count(), 1);
    EXPECT_EQ(overall.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(model->allItemsCheckedState(), 1);

    const QString fixtures = root() + QStringLiteral("/fixtures/");
    EXPECT_EQ(model->checkedFilePaths(),
              QStringList{fixtures + QStringLiteral("acme_lights/b.txt")});
    // DALI types are filed with the generic manufacturer's folder.
    EXPECT_EQ(model->index(1, 0).data().toString(),
              QStringLiteral("Unknown manufacturer (Id 1024)"));
    model->setData(model->index(1, 0), 2, Qt::CheckStateRole);
    EXPECT_TRUE(
        model->checkedFilePaths().contains(fixtures + QStringLiteral("generic/ballast.txt")));

    model->setAllChecked(2);
    EXPECT_EQ(model->allItemsCheckedState(), 2);
    EXPECT_EQ(model->checkedFilePaths().size(), 4);
    model->setAllChecked(0);
    EXPECT_TRUE(model->checkedFilePaths().isEmpty());
}

TEST_F(OnlineFixtureLibraryModelTest, OneManufacturerCheckedAndUncheckedSetsTheOverallState)
{
    const auto model = makeModel({"7, 2, 0, 'Par', 'par.txt', 1, 1, 'led', ''"});
    QSignalSpy overall(model.get(), &OnlineFixtureLibraryModel::allItemsCheckedStateChanged);
    model->setData(model->index(0, 0), 2, Qt::CheckStateRole);
    EXPECT_EQ(model->allItemsCheckedState(), 2);
    model->setData(model->index(0, 0), 0, Qt::CheckStateRole);
    EXPECT_EQ(model->allItemsCheckedState(), 0);
    EXPECT_EQ(overall.count(), 2);
}

TEST_F(OnlineFixtureLibraryModelTest, DaliWithoutGenericRowsKeepsItsOwnFolder)
{
    const auto model = makeModel({"1024, 1, 0, 'Ballast', 'ballast.txt', 1, 1, 'dali', ''"});
    model->setAllChecked(2);
    EXPECT_EQ(model->checkedFilePaths(),
              QStringList{root() +
                          QStringLiteral("/fixtures/unknown_manufacturer_(id_1024)/ballast.txt")});
}

TEST_F(OnlineFixtureLibraryModelTest, HostileRowsStayInsideTheFixtureFolder)
{
    const QString longText(65536, QLatin1Char('x'));
    const auto model = makeModel(
        {"7, 1, 0, 'Up', '../../evil.txt', 1, 1, 'led', ''",
         "7, 2, 0, 'Slash', 'a/b.txt', 1, 1, 'led', ''", "7, 3, 0, 'Dot', '..', 1, 1, 'led', ''",
         "7, 4, 0, 'Back', 'a\\b', 1, 1, 'led', ''", "7, 5, 0, 'Empty', '', 1, 1, 'led', ''",
         "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
         "-5, 99999, -1, 'Odd', 'odd.txt', -1, 70000, 'nonsense', ''",
         QStringLiteral("7, 6, 0, '%1', 'fine.txt', 1, 1, 'led', '%1'").arg(longText)});
    QAbstractItemModelTester tester(model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    model->setAllChecked(2);
    const QStringList paths = model->checkedFilePaths();
    for (const QString& path : paths) {
        EXPECT_FALSE(path.contains(QLatin1String(".."))) << path.toStdString();
        EXPECT_EQ(path.count(QLatin1Char('/')),
                  (root() + QStringLiteral("/fixtures/m/f")).count(QLatin1Char('/')))
            << path.toStdString();
    }
    EXPECT_TRUE(paths.contains(root() + QStringLiteral("/fixtures/acme_lights/fine.txt")));
}

TEST(OnlineFixtureLibraryUpdateRuleTest, NewerOnlineVersionsAreOffered)
{
    const struct
    {
        std::uint16_t onlineRevision, onlineGenerator, localRevision, localGenerator;
        bool update;
    } cases[] = {
        {1, 1, 0xFFFF, 1, true}, {1, 1, 1, 0xFFFF, true}, {2, 1, 1, 1, true},  {2, 1, 1, 2, false},
        {1, 2, 1, 1, true},      {1, 1, 1, 1, false},     {1, 9, 2, 0, false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(
            OnlineFixtureLibraryModel::isUpdateAvailable(test.onlineRevision, test.onlineGenerator,
                                                         test.localRevision, test.localGenerator),
            test.update)
            << test.onlineRevision << " " << test.localRevision;
}

} // namespace
