// The working selection of fixture types: project and new-project modes, the settings it writes
// (read back by Python's configparser), the check-box proxy over a library list and the sorted
// proxy, each watched by QAbstractItemModelTester.
#include "library_test_support.h"
#include "protocols/python_script.h"

#include "fixture_library/helper/checkable_fixture_model_proxy_model.h"
#include "fixture_library/helper/fixture_model_helper_model.h"
#include "fixture_library/helper/selected_fixture_model_proxy_model.h"

#include "appengine/usage_tracker.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "zelkor_core/versioned_settings.h"

#include "support/settings_sandbox.h"

#include <QAbstractItemModelTester>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <climits>

using namespace LibraryTest;

namespace {

using Flag = FixtureModelHelperModel::Flag;
using Keys = std::vector<GlobalFixtureModelKey>;

const QString group = QStringLiteral("NewProject/Fixtures/");
const FixtureModelKey movingHeadKey(0, 139, 0);
const std::uint32_t allFlags = Flag::UsedInProject | Flag::Added | Flag::Removed;

// Settings in a temporary folder before anything makes the process-wide settings object.
class TemporarySettingsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        useTemporarySettings();
        VersionedSettings::instance();
    }
};
const ::testing::Environment* const temporarySettings =
    ::testing::AddGlobalTestEnvironment(new TemporarySettingsEnvironment);

// Fails the running test for every complaint of a QAbstractItemModelTester (in warning mode)
// while it is alive.
class ModelTesterComplaints
{
public:
    ModelTesterComplaints() { m_previous = qInstallMessageHandler(&ModelTesterComplaints::handle); }
    ~ModelTesterComplaints() { qInstallMessageHandler(m_previous); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg && text.contains(QLatin1String("FAIL!")))
            ADD_FAILURE() << text.toStdString();
        else if (m_previous)
            m_previous(type, context, text);
    }
    static inline QtMessageHandler m_previous = nullptr;
};

// What Python's configparser reads under the selection's group of the current version:
// "key=value" lines in file order.
QStringList readWithConfigParser()
{
    VersionedSettings* settings = VersionedSettings::instance();
    settings->settings().sync();
    const QString script = QStringLiteral(
        "import configparser, sys\n"
        "p = configparser.ConfigParser(interpolation=None)\n"
        "p.optionxform = str\n"
        "p.read(sys.argv[1])\n"
        "for k, v in (p[sys.argv[2]].items() if p.has_section(sys.argv[2]) else []):\n"
        "    if k.startswith('NewProject\\\\Fixtures\\\\'):\n"
        "        print(k[len('NewProject\\\\Fixtures\\\\'):] + '=' + v)\n");
    QProcess python;
    python.start(systemPython(), {QStringLiteral("-c"), script, settings->settings().fileName(),
                                  settings->versionString()});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3: " << python.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(python.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class FixtureModelSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearDefaultSettings();
        installProjectDefinitions(folders, QStringLiteral("system/fixtures/generic"));
        Definition custom;
        custom.name = QStringLiteral("Par 10");
        custom.manufacturer = 100;
        custom.uuid = customUuid.toString();
        folders.write(QStringLiteral("user/Fixtures/par10.txt"), definitionText(custom));
        Definition two;
        two.name = QStringLiteral("Par 2");
        folders.write(QStringLiteral("downloads/fixtures/acme/par2.txt"), definitionText(two));
        library = folders.load();
        expectNoLoadErrors(folders.errors);
        selection = std::make_unique<FixtureModelHelperModel>(library.get());
        tester = std::make_unique<QAbstractItemModelTester>(
            selection.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    void TearDown() override
    {
        tester.reset();
        selection.reset();
        if (dbId >= 0 && Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    // A project with the dimmer and RGB models, whose dimmer a fixture uses.
    void openProject()
    {
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data());
        Archive::Database::setDefaultId(dbId);
        Archive::EditTransaction objects(dbId);
        Archive::ObjectId dimmerId = Archive::INVALID_OBJECT;
        for (const FixtureModelKey& key : {dimmerKey, rgbKey}) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(
                34, id, Archive::ObjectPtr<FixtureModel>::create(*library->findFixtureModel(key)),
                dbId);
            if (key == dimmerKey)
                dimmerId = id;
        }
        objects.commit();
        // The activation's rebuild reads the committed objects.
        Archive::EditTransaction transaction(dbId);
        UsageTracker::activateProject();
        UsageTracker::addReference(34, dimmerId, 2, 1);
        transaction.commit();
    }

    Keys rowKeys() const
    {
        Keys keys;
        for (int row = 0; row < selection->rowCount(); ++row)
            keys.push_back(GlobalFixtureModelKeys::fromVariant(
                selection->index(row).data(FixtureModelHelperModel::KeyRole)));
        return keys;
    }

    const QUuid customUuid{QStringLiteral("{0000000e-0000-4000-8000-0000000000ee}")};
    ModelTesterComplaints complaints;
    LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
    std::unique_ptr<FixtureModelHelperModel> selection;
    std::unique_ptr<QAbstractItemModelTester> tester;
    int dbId = -1;
};

TEST_F(FixtureModelSelectionTest, ProjectModelsComeInWithTheirUse)
{
    openProject();
    QSignalSpy resets(selection.get(), &QAbstractItemModel::modelReset);
    selection->resetFromProject();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(rowKeys(), (Keys{dimmerKey, rgbKey}));
    EXPECT_TRUE(selection->isUsedInProject(dimmerKey));
    EXPECT_FALSE(selection->isUsedInProject(rgbKey));
    EXPECT_TRUE(selection->keysWithFlags(Flag::Added).empty());
    EXPECT_TRUE(selection->index(0).data(FixtureModelHelperModel::UsedInProjectRole).toBool());
    EXPECT_FALSE(selection->index(1).data(FixtureModelHelperModel::UsedInProjectRole).toBool());

    // A used type cannot be deselected, and nothing is announced.
    selection->setSelected(dimmerKey, false);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_TRUE(selection->isSelected(dimmerKey));

    // An unused one hides, and comes back with the flags it had.
    selection->setSelected(rgbKey, false);
    EXPECT_EQ(rowKeys(), (Keys{dimmerKey}));
    EXPECT_EQ(selection->keysWithFlags(Flag::Removed), (Keys{rgbKey}));
    EXPECT_EQ(selection->keysWithFlags(allFlags), (Keys{dimmerKey, rgbKey}));
    selection->setSelected(rgbKey, true);
    EXPECT_EQ(rowKeys(), (Keys{dimmerKey, rgbKey}));
    EXPECT_TRUE(selection->keysWithFlags(Flag::Removed | Flag::Added).empty());
}

TEST_F(FixtureModelSelectionTest, AnAddedTypeDeselectedLeavesNoEntry)
{
    selection->setSelected(movingHeadKey, true);
    EXPECT_EQ(selection->keysWithFlags(Flag::Added), (Keys{movingHeadKey}));
    selection->setSelected(movingHeadKey, false);
    EXPECT_TRUE(selection->keysWithFlags(allFlags).empty());
    EXPECT_EQ(selection->rowCount(), 0);

    QSignalSpy resets(selection.get(), &QAbstractItemModel::modelReset);
    selection->setSelected(movingHeadKey, false);
    selection->clear();
    EXPECT_EQ(resets.count(), 0);
    selection->addSelected({dimmerKey, rgbKey});
    selection->addSelected({dimmerKey});
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(selection->keysWithFlags(Flag::Added), (Keys{dimmerKey, rgbKey}));
    selection->clear();
    EXPECT_EQ(resets.count(), 3);
    EXPECT_EQ(selection->rowCount(), 0);
}

TEST_F(FixtureModelSelectionTest, KeysSortBeforeUuidsAndTwinsLastAmongKeys)
{
    selection->setSelected(customUuid, true);
    selection->addSelected({rgbaTwinKey, movingHeadKey, dimmerKey});
    EXPECT_EQ(rowKeys(), (Keys{dimmerKey, movingHeadKey, rgbaTwinKey, customUuid}));
    EXPECT_EQ(selection->index(3).data().toString(), QStringLiteral("Par 10"));
    EXPECT_EQ(selection->index(0).data().toString(), QStringLiteral("Dimmer"));
    EXPECT_FALSE(selection->index(0).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(selection->flags(selection->index(0)), Qt::ItemIsEnabled);

    // A type the library does not hold shows no name.
    selection->setSelected(FixtureModelKey(0, 999, 0), true);
    EXPECT_FALSE(selection->index(2).data().isValid());
}

TEST_F(FixtureModelSelectionTest, AnEmptyGroupGivesTheDefaultsTheLibraryHolds)
{
    selection->loadFromSettings(group);
    const Keys defaults = {
        FixtureModelKey(0, 5, 0),   FixtureModelKey(0, 11, 64), FixtureModelKey(0, 12, 64),
        FixtureModelKey(0, 17, 64), FixtureModelKey(0, 26, 0),  FixtureModelKey(0, 92, 0),
        FixtureModelKey(0, 13, 0),  FixtureModelKey(0, 139, 0), FixtureModelKey(0, 141, 0)};
    Keys sorted = defaults;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(selection->keysWithFlags(Flag::Added), sorted);

    // Without the tunable white and the RGBW definitions, those two are left out.
    LibraryFolders fewer;
    for (const QString& name : projectDefinitionNames())
        if (name != QLatin1String("generic_tunable_white.txt") &&
            name != QLatin1String("generic_legacy_rgbw.txt"))
            fewer.write(QStringLiteral("system/fixtures/generic/") + name, projectDefinition(name));
    const std::unique_ptr<FixtureLibrary> smaller = fewer.load();
    FixtureModelHelperModel few(smaller.get());
    few.selectDefaults();
    Keys expected;
    for (const GlobalFixtureModelKey& key : sorted)
        if (key != GlobalFixtureModelKey(FixtureModelKey(0, 92, 0)) &&
            key != GlobalFixtureModelKey(FixtureModelKey(0, 12, 64)))
            expected.push_back(key);
    EXPECT_EQ(few.keysWithFlags(Flag::Added), expected);
}

TEST_F(FixtureModelSelectionTest, AnEmptySelectionIsSavedAsNoneAndLoadsEmpty)
{
    VersionedSettings::instance()->setValue(group + QStringLiteral("7"),
                                            QStringLiteral("fmk:0/5/0"));
    selection->saveToSettings(group);
    EXPECT_EQ(readWithConfigParser(), (QStringList{QStringLiteral("0=None")}));
    selection->loadFromSettings(group);
    EXPECT_EQ(selection->rowCount(), 0);
    EXPECT_TRUE(selection->keysWithFlags(allFlags).empty());
}

TEST_F(FixtureModelSelectionTest, SavedEntriesAreKeyTextsAndBracedUuidsThatLoadBack)
{
    openProject();
    selection->resetFromProject();
    selection->setSelected(rgbKey, false);
    selection->setSelected(rgbaTwinKey, true);
    selection->setSelected(customUuid, true);
    selection->saveToSettings(group);
    // Counted over every entry: the removed RGB leaves its number out.
    EXPECT_EQ(readWithConfigParser(),
              (QStringList{QStringLiteral("0=fmk:0/5/0"), QStringLiteral("2=fmk:0/11/64"),
                           QStringLiteral("3=") + customUuid.toString()}));

    FixtureModelHelperModel loaded(library.get());
    loaded.loadFromSettings(group);
    EXPECT_EQ(loaded.keysWithFlags(Flag::Added), (Keys{dimmerKey, rgbaTwinKey, customUuid}));
}

TEST_F(FixtureModelSelectionTest, ValuesThatDoNotParseOrAreNotInTheLibraryAreSkipped)
{
    VersionedSettings* settings = VersionedSettings::instance();
    const char* values[] = {
        "garbage", "{not-a-uuid}", "{00000000-0000-0000-0000-000000000000}", "fmk:0/999/0",
        "None",    "fmk:0/13/0",   "{0000000e-0000-4000-8000-0000000000ee}", ""};
    int n = 0;
    for (const char* value : values)
        settings->setValue(group + QString::number(n++), QString::fromLatin1(value));
    selection->loadFromSettings(QStringLiteral("NewProject/Fixtures///"));
    EXPECT_EQ(selection->keysWithFlags(allFlags), (Keys{rgbKey, customUuid}));
}

TEST(GlobalFixtureModelKeyVariantTest, MetatypesAndReadersOfTheItemValues)
{
    GlobalFixtureModelKeys::registerMetaTypes();
    EXPECT_EQ(QMetaType::type("GlobalFixtureModelKey"), qMetaTypeId<GlobalFixtureModelKey>());
    EXPECT_EQ(QMetaType::type("FixtureModelKey"), qMetaTypeId<FixtureModelKey>());
    EXPECT_EQ(QMetaType::type("FixModelClass"), qMetaTypeId<ModelClass>());

    EXPECT_EQ(GlobalFixtureModelKeys::keyFromVariant(QVariant::fromValue(rgbKey)), rgbKey);
    EXPECT_FALSE(GlobalFixtureModelKeys::keyFromVariant(QVariant(5)).isValid());
    EXPECT_FALSE(GlobalFixtureModelKeys::keyFromVariant(QVariant()).isValid());
    EXPECT_EQ(GlobalFixtureModelKeys::modelClassFromVariant(QVariant::fromValue(ModelClassLed)),
              ModelClassLed);
    EXPECT_EQ(GlobalFixtureModelKeys::modelClassFromVariant(QVariant(QStringLiteral("led"))),
              ModelClassUnknown);
    EXPECT_EQ(GlobalFixtureModelKeys::fromVariant(QVariant(3)),
              GlobalFixtureModelKey(FixtureModelKey()));
    const QUuid uuid = QUuid::createUuid();
    EXPECT_EQ(GlobalFixtureModelKeys::fromVariant(GlobalFixtureModelKeys::toVariant(uuid)),
              GlobalFixtureModelKey(uuid));
    EXPECT_EQ(GlobalFixtureModelKeys::toString(rgbaTwinKey), QStringLiteral("fmk:0/11/64"));
    EXPECT_EQ(GlobalFixtureModelKeys::toString(uuid), uuid.toString());
}

// A library list as the tree models give it: a manufacturer row without key over type rows.
class CheckableProxyTest : public FixtureModelSelectionTest
{
protected:
    void SetUp() override
    {
        FixtureModelSelectionTest::SetUp();
        auto* manufacturer = new QStandardItem(QStringLiteral("Generic"));
        source.appendRow(manufacturer);
        for (const FixtureModelKey& key : {dimmerKey, rgbKey}) {
            auto* item = new QStandardItem(library->findFixtureModel(key)->spec().name);
            item->setData(QVariant::fromValue(key), CheckableFixtureModelProxyModel::SourceKeyRole);
            item->setData(library->findFixtureModel(key)->spec().uuid,
                          CheckableFixtureModelProxyModel::SourceUuidRole);
            manufacturer->appendRow(item);
        }
        // A custom type before activation: an incomplete key and its UUID.
        auto* custom = new QStandardItem(QStringLiteral("Par 10"));
        custom->setData(QVariant::fromValue(FixtureLibrary::unassignedCustomKey()),
                        CheckableFixtureModelProxyModel::SourceKeyRole);
        custom->setData(customUuid, CheckableFixtureModelProxyModel::SourceUuidRole);
        source.appendRow(custom);
        // Neither a complete key nor a UUID.
        auto* none = new QStandardItem(QStringLiteral("Nothing"));
        none->setData(QVariant::fromValue(FixtureLibrary::unassignedCustomKey()),
                      CheckableFixtureModelProxyModel::SourceKeyRole);
        source.appendRow(none);

        proxy = std::make_unique<CheckableFixtureModelProxyModel>(selection.get(), nullptr);
        proxy->setSourceModel(&source);
        proxyTester = std::make_unique<QAbstractItemModelTester>(
            proxy.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    void TearDown() override
    {
        proxyTester.reset();
        proxy.reset();
        FixtureModelSelectionTest::TearDown();
    }

    QModelIndex manufacturerRow() const { return proxy->index(0, 0); }
    QModelIndex typeRow(int row) const { return proxy->index(row, 0, manufacturerRow()); }
    QModelIndex customRow() const { return proxy->index(1, 0); }
    QModelIndex noneRow() const { return proxy->index(2, 0); }
    int checkState(const QModelIndex& index) const
    {
        return index.data(Qt::CheckStateRole).toInt();
    }

    QStandardItemModel source;
    std::unique_ptr<CheckableFixtureModelProxyModel> proxy;
    std::unique_ptr<QAbstractItemModelTester> proxyTester;
};

TEST_F(CheckableProxyTest, KeyedRowsAreCheckedWhileSelected)
{
    EXPECT_EQ(proxy->keyOfIndex(typeRow(1)), std::optional<GlobalFixtureModelKey>(rgbKey));
    EXPECT_EQ(proxy->keyOfIndex(customRow()), std::optional<GlobalFixtureModelKey>(customUuid));
    EXPECT_FALSE(proxy->keyOfIndex(manufacturerRow()));
    EXPECT_FALSE(proxy->keyOfIndex(noneRow()));

    selection->setSelected(rgbKey, true);
    EXPECT_EQ(checkState(typeRow(1)), Qt::Checked);
    EXPECT_EQ(checkState(typeRow(0)), Qt::Unchecked);
    EXPECT_EQ(checkState(manufacturerRow()), Qt::Unchecked);
    EXPECT_EQ(typeRow(1).data().toString(), QStringLiteral("RGB"));

    for (const QModelIndex& keyed : {typeRow(0), typeRow(1), customRow()})
        EXPECT_EQ(proxy->flags(keyed),
                  source.flags(proxy->mapToSource(keyed)) | Qt::ItemIsUserCheckable);
    for (const QModelIndex& plain : {manufacturerRow(), noneRow()})
        EXPECT_EQ(proxy->flags(plain), source.flags(proxy->mapToSource(plain)));
}

TEST_F(CheckableProxyTest, CheckStatesGoToTheSelection)
{
    QSignalSpy changes(proxy.get(), &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(proxy->setData(customRow(), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(selection->isSelected(customUuid));
    EXPECT_EQ(checkState(customRow()), Qt::Checked);
    // The selection's reset repaints the top rows, then the row itself is announced.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].toModelIndex(), proxy->index(0, 0));
    EXPECT_EQ(changes[0][1].toModelIndex(), proxy->index(2, 0));
    EXPECT_TRUE(changes[0][2].value<QVector<int>>().isEmpty());
    EXPECT_EQ(changes[1][0].toModelIndex(), customRow());
    EXPECT_EQ(changes[1][2].value<QVector<int>>(), QVector<int>{Qt::CheckStateRole});

    // Partly checked and values that are no state deselect.
    for (const QVariant& off :
         {QVariant(int(Qt::PartiallyChecked)), QVariant(QStringLiteral("x"))}) {
        ASSERT_TRUE(proxy->setData(customRow(), Qt::Checked, Qt::CheckStateRole));
        EXPECT_TRUE(proxy->setData(customRow(), off, Qt::CheckStateRole));
        EXPECT_FALSE(selection->isSelected(customUuid));
    }
}

TEST_F(CheckableProxyTest, TypesTheProjectUsesStayCheckedAndAreShownDisabled)
{
    openProject();
    selection->resetFromProject();
    const QModelIndex dimmer = typeRow(0);
    EXPECT_FALSE(proxy->flags(dimmer) & Qt::ItemIsEnabled);
    EXPECT_TRUE(proxy->flags(dimmer) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(proxy->flags(typeRow(1)) & Qt::ItemIsEnabled);
    EXPECT_TRUE(proxy->setData(dimmer, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(checkState(dimmer), Qt::Checked);
    EXPECT_TRUE(selection->isSelected(dimmerKey));
}

TEST_F(CheckableProxyTest, RowsWithoutAKeyLeaveTheCheckStateToTheSource)
{
    EXPECT_TRUE(proxy->setData(noneRow(), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(source.item(2)->data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(checkState(noneRow()), Qt::Unchecked);
    EXPECT_TRUE(selection->keysWithFlags(allFlags).empty());
    // Other roles pass through to the source as well.
    EXPECT_TRUE(proxy->setData(typeRow(0), QStringLiteral("Renamed"), Qt::EditRole));
    EXPECT_EQ(typeRow(0).data().toString(), QStringLiteral("Renamed"));
    EXPECT_FALSE(selection->isSelected(dimmerKey));
}

TEST_F(FixtureModelSelectionTest, TheSortedSelectionOrdersNamesNaturally)
{
    SelectedFixtureModelProxyModel sorted;
    sorted.setSourceModel(selection.get());
    QAbstractItemModelTester sortedTester(&sorted,
                                          QAbstractItemModelTester::FailureReportingMode::Warning);
    sorted.setDynamicSortFilter(true);
    sorted.sort(0, Qt::AscendingOrder);
    selection->setSelected(customUuid, true);
    selection->addSelected({FixtureModelKey(1, 2, 0), rgbKey, dimmerKey});
    QStringList names;
    for (int row = 0; row < sorted.rowCount(); ++row)
        names << sorted.index(row, 0).data().toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Dimmer"), QStringLiteral("Par 2"),
                                  QStringLiteral("Par 10"), QStringLiteral("RGB")}));
}

} // namespace
