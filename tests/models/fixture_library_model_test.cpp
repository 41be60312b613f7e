// The fixture library tree and its proxy: manufacturer groups and digit-aware order, the roles of
// a fixture row, the drag payload, the favourites in the settings store (limit, wildcard removal,
// older keys, broken texts) and the proxy's search, mode, flag and class filters.
#include "models/fixture_library_model.h"
#include "models/fixture_library_sort_filter_model.h"
#include "models/fixture_tree_model_item.h"
#include "models/manufacturer_tree_model_item.h"
#include "models/sort_item.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture_model.h"

#include "zelkor_core/versioned_settings.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"

#include "support/settings_sandbox.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using Item = AbstractFixtureLibraryTreeItem;
using Proxy = FixtureLibrarySortFilterModel;

FixtureModel makeModel(std::uint16_t manu, std::uint16_t model, const QString& name,
                       std::uint8_t modelClass = ModelClassConventional, bool legacy = false,
                       int elements = 1)
{
    FixtureModel fixture;
    fixture.spec().key = FixtureModelKey(manu, model, 0);
    fixture.spec().name = name;
    fixture.spec().modelClass = modelClass;
    fixture.spec().legacy = legacy;
    fixture.spec().uuid = QUuid::createUuid();
    std::vector<FixtureModelElement> list;
    for (int i = 0; i < elements; ++i) {
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, 3)};
        list.push_back(element);
    }
    fixture.setElements(list);
    return fixture;
}

class FixtureLibraryModelTest : public SettingsSandboxTest
{
protected:
    FixtureLibraryModelTest() : SettingsSandboxTest(QStringLiteral("FixtureLibraryModelTest")) {}

    void SetUp() override
    {
        SettingsSandboxTest::SetUp();
        settings = std::make_unique<VersionedSettings>(organisationName, application,
                                                       SoftwareVersion::current());
        library = std::make_unique<FixtureLibrary>(QString(), QString(), QString());
        QByteArray table("Generic = 0\nAcme = 5\nCustom = 100\nTemplate = 800\nBeta = 6\n");
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        library->loadManufacturers(&buffer);
    }

    void add(const FixtureModel& model,
             FixtureLibraryTypes::LibrarySource source = FixtureLibraryTypes::BuiltIn)
    {
        library->addModel(model, source, QString());
    }

    std::unique_ptr<FixtureLibraryModel> makeTree()
    {
        auto tree = std::make_unique<FixtureLibraryModel>(*library, nullptr, settings.get());
        tree->rebuild();
        return tree;
    }

    // The proxy's rows as "Manufacturer: fixture, fixture" lines.
    static QStringList shown(const QAbstractItemModel& proxy)
    {
        QStringList lines;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex manufacturer = proxy.index(row, 0);
            QStringList fixtures;
            for (int child = 0; child < proxy.rowCount(manufacturer); ++child)
                fixtures << proxy.index(child, 0, manufacturer).data().toString();
            lines << manufacturer.data().toString() + QStringLiteral(": ") +
                         fixtures.join(QStringLiteral(", "));
        }
        return lines;
    }

    std::unique_ptr<VersionedSettings> settings;
    std::unique_ptr<FixtureLibrary> library;
};

TEST_F(FixtureLibraryModelTest, SpecialManufacturersComeFirstAndNamesInNaturalOrder)
{
    add(makeModel(6, 1, QStringLiteral("B1")));
    add(makeModel(5, 2, QStringLiteral("A10")));
    add(makeModel(5, 1, QStringLiteral("A2")));
    add(makeModel(800, 1, QStringLiteral("T")));
    add(makeModel(100, 1, QStringLiteral("C")));
    add(makeModel(1024, 1, QStringLiteral("Ballast"), ModelClassDali));
    add(makeModel(0, 1, QStringLiteral("Dimmer")));
    add(makeModel(7, 1, QStringLiteral("Nameless")));
    add(makeModel(9, 1, QStringLiteral("Hidden"), ModelClassOrlume));
    const auto tree = makeTree();
    QAbstractItemModelTester tester(tree.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    Proxy proxy(tree.get());
    EXPECT_EQ(shown(proxy).join(QLatin1Char('|')).toStdString(),
              QStringList({QStringLiteral("Generic: Dimmer"), QStringLiteral("Custom: C"),
                           QStringLiteral("Template: T"), QStringLiteral("Acme: A2, A10"),
                           QStringLiteral("Beta: B1"), QStringLiteral("Generic DALI: Ballast"),
                           QStringLiteral("Unknown manufacturer (Id 7): Nameless")})
                  .join(QLatin1Char('|'))
                  .toStdString());
    // The Orlume type sits under manufacturer 0 but is never shown.
    EXPECT_EQ(tree->rowCount(tree->indexForManufacturer(0)), 2);
    EXPECT_FALSE(tree->indexForManufacturer(9).isValid());
    EXPECT_TRUE(tree->indexForManufacturer(1024).data(Item::DaliGroupRole).toBool());

    // Manufacturer groups: 0 is 1 (2 when marked as the DALI group), 100 is 3, 800 is 4.
    TreeModelItem root;
    const auto groupOf = [&](std::uint16_t id, bool dali) {
        auto* item = new ManufacturerTreeModelItem(*library, id, &root);
        if (dali)
            item->setData(0, true, Item::DaliGroupRole);
        return item->data(0, Item::SortItemRole).value<SortItem>().group;
    };
    EXPECT_EQ(groupOf(0, false), 1);
    EXPECT_EQ(groupOf(0, true), 2);
    EXPECT_EQ(groupOf(100, false), 3);
    EXPECT_EQ(groupOf(800, false), 4);
    EXPECT_EQ(groupOf(1024, true), 5);
}

TEST_F(FixtureLibraryModelTest, OnlyOrlumeTypesShowNothing)
{
    add(makeModel(3, 1, QStringLiteral("O"), ModelClassOrlume));
    const auto tree = makeTree();
    Proxy proxy(tree.get());
    EXPECT_EQ(tree->rowCount(), 1);
    EXPECT_EQ(proxy.rowCount(), 0);
}

TEST_F(FixtureLibraryModelTest, FixtureRowAnswersItsRolesAndDragsAsEightBytes)
{
    const FixtureModel model = makeModel(5, 3, QStringLiteral("Par"), ModelClassLed, false, 16);
    add(model, FixtureLibraryTypes::BuiltIn);
    add(model, FixtureLibraryTypes::Custom);
    add(makeModel(5, 4, QStringLiteral("Empty")));
    const auto tree = makeTree();
    const QModelIndex index = tree->indexForFixtureModel(FixtureModelKey(5, 3, 0));
    ASSERT_TRUE(index.isValid());
    EXPECT_EQ(index.data(Item::FixtureModelKeyRole).value<FixtureModelKey>(),
              FixtureModelKey(5, 3, 0));
    EXPECT_EQ(index.data(Item::ModelIdRole).toUInt(), 3u);
    EXPECT_EQ(index.data(Item::ModeIdRole).toUInt(), 0u);
    EXPECT_EQ(index.data(Item::UuidRole).toUuid(), model.spec().uuid);
    EXPECT_EQ(index.data(Item::FixtureClassRole).value<ModelClass>(), ModelClassLed);
    EXPECT_EQ(QMetaType::type("FixModelClass"), qMetaTypeId<ModelClass>());
    EXPECT_TRUE(index.data(Item::SixteenElementSingleParameterRole).toBool());
    EXPECT_EQ(index.data(Item::DistinctParameterCountRole).toUInt(), 1u);
    EXPECT_EQ(index.data(Item::FootprintRole).toUInt(), 48u);
    EXPECT_FALSE(index.data(Item::LegacyRole).toBool());
    EXPECT_EQ(index.data(Item::ItemKindRole).toInt(), 1);
    EXPECT_EQ(index.parent().data(Item::ItemKindRole).toInt(), 0);
    // The custom copy (source 3) is the lowest loaded beside the built-in one (6).
    EXPECT_EQ(index.data(Item::LibraryEntryKeyRole).toUInt(), 3u);
    EXPECT_EQ(tree->indexForFixtureModel(FixtureModelKey(5, 4, 0))
                  .data(Item::LibraryEntryKeyRole)
                  .toUInt(),
              6u);
    EXPECT_EQ(index.flags(), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    EXPECT_EQ(index.parent().flags(), Qt::ItemIsEnabled);

    const QModelIndex other = tree->indexForFixtureModel(FixtureModelKey(5, 4, 0));
    EXPECT_EQ(tree->mimeData({index, other}), nullptr);
    std::unique_ptr<QMimeData> data(tree->mimeData({index}));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(QStringLiteral("application/x-com-velorancontrols-fixturetypekey")),
              QByteArray::fromHex("01a5000500030000"));
}

TEST_F(FixtureLibraryModelTest, DistinctParameterCountOfZeroIsInvalid)
{
    FixtureModel model = makeModel(5, 1, QStringLiteral("Bare"));
    model.setElements({FixtureModelElement()});
    add(model);
    const auto tree = makeTree();
    EXPECT_FALSE(tree->indexForFixtureModel(FixtureModelKey(5, 1, 0))
                     .data(Item::DistinctParameterCountRole)
                     .isValid());
}

TEST_F(FixtureLibraryModelTest, FavouritesKeepFiftyAndRemoveWildcardsWhole)
{
    const auto tree = makeTree();
    for (std::uint16_t n = 0; n <= 50; ++n)
        tree->addFavourite(FixtureModelKey(1, n, 0));
    ASSERT_EQ(tree->favourites().size(), 50u);
    EXPECT_EQ(tree->favourites().front(), FixtureModelKey(1, 1, 0));
    EXPECT_EQ(tree->favourites().back(), FixtureModelKey(1, 50, 0));

    tree->addFavourite(FixtureModelKey(5, 1, 0));
    tree->addFavourite(FixtureModelKey(5, 2, 3));
    tree->removeFavourite(FixtureModelKey(5, 1023, 127));
    EXPECT_FALSE(tree->isFavourite(FixtureModelKey(5, 1, 0)));
    EXPECT_FALSE(tree->isFavourite(FixtureModelKey(5, 2, 3)));
    EXPECT_TRUE(tree->isFavourite(FixtureModelKey(1, 50, 0)));
}

TEST_F(FixtureLibraryModelTest, StoredFavouritesLoadWholeAndSkipBrokenTexts)
{
    QStringList texts;
    for (int n = 0; n < 60; ++n)
        texts << FixtureModelKey(2, std::uint16_t(n), 0).toString();
    texts << QStringLiteral("fmk:broken") << QString();
    settings->setValue(QStringLiteral("fixtures/favourites"), texts);
    const auto tree = makeTree();
    EXPECT_EQ(tree->favourites().size(), 60u);
}

TEST_F(FixtureLibraryModelTest, HostileStoredValuesAreSkipped)
{
    const QVariantList numbers{1, 2.5, QVariantList{3}};
    settings->setValue(QStringLiteral("fixtures/favourites"), numbers);
    EXPECT_TRUE(makeTree()->favourites().empty());

    QStringList many;
    for (int n = 0; n < 10000; ++n)
        many << QStringLiteral("fmk:%1/1/0").arg(n % 30000);
    settings->setValue(QStringLiteral("fixtures/favourites"), many);
    auto tree = makeTree();
    EXPECT_EQ(tree->favourites().size(), 10000u);
    tree->addFavourite(FixtureModelKey(1, 1, 1));
    EXPECT_EQ(tree->favourites().size(), 10000u);
}

TEST_F(FixtureLibraryModelTest, OlderFavouriteKeysAreReadOnceAndSavedInTheNewForm)
{
    settings->setValue(QStringLiteral("fixtures/FavouriteFixtures/1"), QStringLiteral("fmk:0/4/0"));
    settings->setValue(QStringLiteral("fixtures/FavouriteFixtures/2"), QStringLiteral("junk"));
    settings->setValue(QStringLiteral("fixtures/FavouriteFixtures/3"), QStringLiteral("fmk:5/6/1"));
    const auto tree = makeTree();
    EXPECT_EQ(tree->favourites(),
              (std::vector<FixtureModelKey>{FixtureModelKey(0, 4, 0), FixtureModelKey(5, 6, 1)}));
    EXPECT_FALSE(
        settings->value(QStringLiteral("fixtures/FavouriteFixtures/1"), {}, false).isValid());
    tree->saveFavourites();
    EXPECT_EQ(settings->value(QStringLiteral("fixtures/favourites")).toStringList(),
              QStringList({QStringLiteral("fmk:0/4/0"), QStringLiteral("fmk:5/6/1")}));
}

TEST_F(FixtureLibraryModelTest, FavouriteRoleIsSetWithoutDataChanged)
{
    add(makeModel(5, 1, QStringLiteral("Par")));
    const auto tree = makeTree();
    const QModelIndex index = tree->indexForFixtureModel(FixtureModelKey(5, 1, 0));
    QSignalSpy changed(tree.get(), &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(index.data(Item::FavouriteRole).toBool());
    EXPECT_TRUE(tree->setData(index, true, Item::FavouriteRole));
    EXPECT_TRUE(index.data(Item::FavouriteRole).toBool());
    EXPECT_FALSE(index.parent().data(Item::FavouriteRole).toBool());
    EXPECT_FALSE(tree->setData(index.parent(), true, Item::FavouriteRole));
    EXPECT_TRUE(tree->setData(index, false, Item::FavouriteRole));
    EXPECT_FALSE(index.data(Item::FavouriteRole).toBool());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(FixtureLibraryModelTest, SearchModesAndFlagsFilterFixtures)
{
    add(makeModel(5, 1, QStringLiteral("Spot One"), ModelClassSpot));
    add(makeModel(5, 2, QStringLiteral("Wash Two"), ModelClassWash));
    add(makeModel(6, 1, QStringLiteral("Old Spot"), ModelClassSpot, true));
    add(makeModel(6, 2, QStringLiteral("Acme lookalike"), ModelClassWash));
    const auto tree = makeTree();
    Proxy proxy(tree.get());
    QAbstractItemModelTester tester(&proxy,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);

    proxy.setFilterFlag(Proxy::HideWithoutFilterText, true);
    EXPECT_EQ(proxy.rowCount(), 0);
    proxy.setFilterFixedString(QStringLiteral("acme"));
    EXPECT_EQ(shown(proxy), QStringList({QStringLiteral("Acme: Spot One, Wash Two"),
                                         QStringLiteral("Beta: Acme lookalike")}));
    proxy.setFilterFixedString(QStringLiteral("spot"));
    EXPECT_EQ(shown(proxy), QStringList({QStringLiteral("Acme: Spot One")}));
    proxy.setFilterFlag(Proxy::ShowLegacy, true);
    EXPECT_EQ(shown(proxy), QStringList({QStringLiteral("Acme: Spot One"),
                                         QStringLiteral("Beta: Old Spot (Legacy)")}));
    proxy.setFilterFixedString(QString());
    proxy.setFilterFlags(Proxy::ShowLegacy);
    proxy.setRejectedClasses({ModelClassSpot});
    EXPECT_EQ(shown(proxy), QStringList({QStringLiteral("Acme: Wash Two"),
                                         QStringLiteral("Beta: Acme lookalike")}));
    EXPECT_FALSE(proxy.isClassShown(ModelClassSpot));
    proxy.setRejectedClasses({});
    proxy.setAcceptedClasses({ModelClassSpot});
    EXPECT_EQ(shown(proxy), QStringList({QStringLiteral("Acme: Spot One"),
                                         QStringLiteral("Beta: Old Spot (Legacy)")}));
    EXPECT_FALSE(proxy.isClassShown(ModelClassWash));
    proxy.setAcceptedClasses({});

    tree->addFavourite(FixtureModelKey(6, 2, 0));
    proxy.showFavouriteFixtures();
    EXPECT_EQ(shown(proxy), QStringList({QStringLiteral("Beta: Acme lookalike")}));
    {
        const int dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                   projectKindTable().data());
        Archive::Database::setDefaultId(dbId);
        proxy.showProjectFixtures();
        EXPECT_EQ(proxy.rowCount(), 0);
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }
    proxy.showAllFixtures();
    EXPECT_EQ(proxy.rowCount(), 2);
    proxy.setFootprintFilter(4);
    EXPECT_EQ(proxy.rowCount(), 0);
    proxy.setFootprintFilter(3);
    EXPECT_EQ(proxy.rowCount(), 2);
}

TEST_F(FixtureLibraryModelTest, ChangedFlagInvalidatesOnce)
{
    add(makeModel(5, 1, QStringLiteral("Par")));
    const auto tree = makeTree();
    Proxy proxy(tree.get());
    QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
    proxy.setFilterFlag(Proxy::HideWithoutFilterText, true);
    proxy.setFilterFlag(Proxy::HideWithoutFilterText, true);
    proxy.setFilterFlags(Proxy::HideWithoutFilterText);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(proxy.rowCount(), 0);
}

TEST_F(FixtureLibraryModelTest, LedFlagHidesTheLegacySuffixAndNeedsTheTest)
{
    FixtureModel led = makeModel(5, 1, QStringLiteral("Led"), ModelClassLed, true);
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 3)};
    for (std::uint32_t function : {10u, 11u, 12u}) {
        Parameter parameter;
        parameter.type = Parameter::Htp8Bit;
        element.parameters[function] = parameter;
    }
    led.setElements({element});
    add(led);
    add(makeModel(5, 2, QStringLiteral("Plain"), ModelClassLed));
    const auto tree = makeTree();
    Proxy proxy(tree.get());
    proxy.setFilterFlags(Proxy::ShowLegacy | Proxy::RequireLedElementTest);
    EXPECT_EQ(shown(proxy), QStringList({QStringLiteral("Acme: Led")}));
}

} // namespace
