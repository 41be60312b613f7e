// The RDM discovery helper's pages with real clicks, against the simulated controller's scripted
// RDM devices and a fixture library read from definition texts (with the program's library tree
// model over it): the start page's readiness, the type choice in the library tree, the existing
// patch discarded, the failed fit, a refused push on the patch page, the offline card, the
// readdress and patch cards, and bad input that must neither crash nor write before Finish.
#include "rdm_discovery_helper_fixture.h"

#include "helpers/best_fit_failed_page.h"
#include "helpers/confirm_readdress_page.h"
#include "helpers/rdm_discovery_patch_interface.h"
#include "helpers/rdm_fixture_types_page.h"
#include "helpers/rdm_select_fixture_type_page.h"

#include "models/fixture_library_model.h"

#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/model_class.h"

#include "widgets/tovik_style.h"

#include "fixture_library/fixture_library_model_interface.h"

#include "output/patch_cache.h"

#include "appengine/usage_tracker.h"

#include "operations/capacity_checks.h"
#include "operations/usage_capacity_counts.h"

#include "output/universe_display_texts.h"

#include "zelkor_core/progress_handler.h"

#include "zelkor_core/multiple_annotated_message_handler.h"

#include <QTreeView>

namespace RdmDiscoveryPagesTesting {

using namespace RdmDiscoveryHelperTesting;

// Definition text of an Acme type without an RDM key: one patch group of ten intensity elements.
QByteArray spotTenDefinition()
{
    return "version = 4\nfixture = Spot Ten\nmanuid = 5\nmodelid = 20\nmodeid = 0\nclass = led\n"
           "dimensions = 20x20\ngeometry = 10x1\n\npatchgroup = cells\nelement = Cell\n"
           "parameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\nelementcount = 10\n";
}

// A DALI ballast type of ten channels, as Spot Ten has.
QByteArray ballastTenDefinition()
{
    return "version = 4\nfixture = Ballast Ten\nmanuid = 5\nmodelid = 22\nmodeid = 0\n"
           "class = dali\ndimensions = 20x20\ngeometry = 10x1\n\npatchgroup = cells\n"
           "element = Cell\nparameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n"
           "elementcount = 10\n";
}

// A batten of seven channels on two patch points (a master dimmer, two pixels of three colour
// channels) whose RDM key is Acme's model 3, personality 1.
const QByteArray battenDefinition = "version = 4\nfixture = Batten\nmanuid = 5\nmodelid = 21\n"
                                    "modeid = 0\nestaid = 1234\nrdmmodelid = 3\nrdmmodeid = 1\n"
                                    "class = led\ndimensions = 20x20\ngeometry = 2x1\n\n"
                                    "patchgroup = master\nelement = Master\nhidden = true\n"
                                    "parameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n"
                                    "elementcount = 1\n\n"
                                    "patchgroup = pixels\nelement = Pixel\n"
                                    "parameter = Cyan\ntype = ltp8bit\nrange = 0, 255, %\n"
                                    "parameter = Magenta\ntype = ltp8bit\nrange = 0, 255, %\n"
                                    "parameter = Yellow\ntype = ltp8bit\nrange = 0, 255, %\n"
                                    "elementcount = 2\n"
                                    "patchgroup = master\npatchmap = 1,,\n"
                                    "patchgroup = pixels\npatchmap = ,2,3\n";

class RdmDiscoveryPagesTest : public RdmDiscoveryHelperTest
{
protected:
    void registerServices() override
    {
        RdmDiscoveryHelperTest::registerServices();
        // The program's library tree model, so that the type page shows the real tree.
        FixtureLibrary::setLibraryModelFactory([](FixtureLibrary& library) {
            return std::unique_ptr<FixtureLibraryModelInterface>(
                std::make_unique<FixtureLibraryModel>(library));
        });
    }

    void SetUp() override
    {
        RdmDiscoveryHelperTest::SetUp();
        FixtureLibrary& library = engine->fixtureLibrary();
        QByteArray functions("Intensity = i\nCyan = c\nMagenta = c\nYellow = c\n");
        QBuffer table(&functions);
        table.open(QIODevice::ReadOnly);
        library.loadFunctions(&table);
        // A ten-channel type without an RDM key, and a batten of two patch points whose RDM
        // key a device reports.
        addDefinition(spotTenDefinition());
        addDefinition(battenDefinition);
        ASSERT_NE(library.libraryModel(), nullptr);
        library.libraryModel()->rebuild();
        // As the program does: the commit's capacity checks count the project's usage.
        PendaxOperations::setCapacityCounts(&capacityCounts);
    }

    void TearDown() override
    {
        PendaxOperations::setCapacityCounts(nullptr);
        RdmDiscoveryHelperTest::TearDown();
        FixtureLibrary::setLibraryModelFactory({});
    }

    void addDefinition(const QByteArray& text)
    {
        QByteArray copy = text;
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        MultipleAnnotatedMessageHandler errors;
        std::optional<FixtureModel> model = engine->fixtureLibrary().loadFixtureModel(
            &device, FixtureLibraryTypes::Installed, nullptr, true, &errors);
        ASSERT_TRUE(model.has_value())
            << (errors.messages().empty() ? std::string()
                                          : errors.messages()[0].message.toStdString());
        engine->fixtureLibrary().addModel(*model, FixtureLibraryTypes::Installed, QString());
    }

    void click(QAbstractItemView& view, const QModelIndex& index)
    {
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                          view.visualRect(index).center());
    }

    // The card the delegate of the view draws for the row.
    static CardStyle card(QAbstractItemView& view, const QModelIndex& index)
    {
        return static_cast<AbstractTovikItemDelegate*>(view.itemDelegate())
            ->createItem(QStyleOptionViewItem(), index);
    }

    // The row of the mapping with that key on the types page.
    QModelIndex mappingRow(const RdmKey& key) const
    {
        auto* page =
            static_cast<RdmFixtureTypesPage*>(helper->page(RdmDiscoveryHelper::FixtureTypesPage));
        QAbstractItemModel* model = page->view()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(RdmKeyMappingModel::RdmKeyRole).value<RdmKey>() == key)
                return model->index(row, 0);
        return QModelIndex();
    }

    UsageCapacityCounts capacityCounts;

    std::size_t fixtureCount() const
    {
        std::size_t count = 0;
        for (Archive::ObjectIterator<Fixture> it; it.next();)
            ++count;
        return count;
    }
};

TEST_F(RdmDiscoveryPagesTest, StartPageIsReadyWithoutLoginAndSaysWhyItCannotStart)
{
    // No controller to reach: the page says why and Next stays disabled.
    openHelper();
    EXPECT_TRUE(
        hasLabel(helper->getCurrentPage(), QStringLiteral("RDM discovery cannot be started.")));
    EXPECT_FALSE(helper->getCurrentPage()->isValid());
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    // The controller comes, not logged into: ready all the same.
    connectController({device(0xA0, 1, 10)});
    ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
    EXPECT_TRUE(
        hasLabel(helper->getCurrentPage(), QStringLiteral("RDM discovery is ready to start.")));
    EXPECT_TRUE(hasLabel(helper->getCurrentPage(), QStringLiteral("Press Discover to start.")));
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Discover"));
}

TEST_F(RdmDiscoveryPagesTest, ProgressSaysWhereItSearchesAndCountsTheDevices)
{
    connectController({device(0xA0, 1, 10)});
    login();
    RdmDiscoveryHelperInterface interface(*engine, address);
    RdmDiscoveryHelperModel model(*engine, address, &interface);
    ProgressHandler progress;
    model.discover(progress);
    EXPECT_TRUE(progress.text().startsWith(QStringLiteral("Searching on ")))
        << progress.text().toStdString();
    EXPECT_TRUE(progress.text().contains(serial)) << progress.text().toStdString();
    EXPECT_TRUE(progress.detail() == QStringLiteral("1 device(s) discovered.") ||
                progress.detail() == QStringLiteral("1 device discovered."))
        << progress.detail().toStdString();
    EXPECT_EQ(model.rdmDeviceModel()->rowCount(), 1);
}

TEST_F(RdmDiscoveryPagesTest, NoDeviceFoundKeepsNextDisabled)
{
    connectController({});
    login();
    openHelper();
    discover();
    EXPECT_TRUE(hasLabel(devicesPage(), QStringLiteral("No devices discovered.")));
    EXPECT_FALSE(devicesPage()->isValid());
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    // Discover can be tried again from the card.
    EXPECT_TRUE(devicesPage()->discoverButton()->isEnabled());
    EXPECT_EQ(devicesPage()->discoverButton()->cardStyle().detail,
              QStringLiteral("Restart discovery"));
}

TEST_F(RdmDiscoveryPagesTest, LibraryTreeTypesAnUnknownKindByClicks)
{
    // Kind 7 reports ten channels, kind 8 nine (no library type has nine), kind 3 is the
    // batten: known, but of two patch points.
    connectController({device(0xA0, 1, 10, 7), device(0xA1, 11, 9, 8), device(0xA2, 21, 7, 3)});
    login();
    openHelper();
    discover();
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    EXPECT_TRUE(hasLabel(helper->getCurrentPage(), QStringLiteral("Identify the fixture types")));
    auto* types = static_cast<RdmFixtureTypesPage*>(helper->getCurrentPage());
    ASSERT_EQ(types->view()->model()->rowCount(), 3);
    const CardStyle unknown = card(*types->view(), mappingRow(RdmKey(acme, 7, 1)));
    EXPECT_EQ(unknown.title, QStringLiteral("Unknown"));
    EXPECT_EQ(unknown.titleColour,
              TovikStyle::colourOf(QApplication::style(), QPalette::Active, TovikStyle::Negative));
    EXPECT_EQ(unknown.detail, QStringLiteral("Manufacturer 0x1234 Model 0x0007 Personality 0x01"));
    EXPECT_EQ(card(*types->view(), mappingRow(RdmKey(acme, 3, 1))).title, QStringLiteral("Batten"));

    // The nine-channel kind: the tree is empty and says why; Back returns to the kinds.
    click(*types->view(), mappingRow(RdmKey(acme, 8, 1)));
    ASSERT_EQ(current(), RdmDiscoveryHelper::SelectFixtureTypePage);
    auto* select = static_cast<RdmSelectFixtureTypePage*>(helper->getCurrentPage());
    EXPECT_TRUE(hasLabel(select, QStringLiteral("Select a type")));
    EXPECT_EQ(select->view()->model()->rowCount(), 0);
    EXPECT_TRUE(hasLabel(select, QStringLiteral("The library contains no fixtures with a "
                                                "footprint of 9.")));
    EXPECT_FALSE(helper->nextButton()->isVisible());
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);

    // The ten-channel kind: only ten-channel types under their manufacturer.
    click(*types->view(), mappingRow(RdmKey(acme, 7, 1)));
    ASSERT_EQ(current(), RdmDiscoveryHelper::SelectFixtureTypePage);
    EXPECT_TRUE(hasLabel(select, QStringLiteral("Choose the type that best fits the device.")));
    QTreeView& tree = *select->view();
    ASSERT_GE(tree.model()->rowCount(), 1);
    const QModelIndexList spot =
        tree.model()->match(tree.model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Spot Ten"),
                            1, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(spot.size(), 1);
    const QModelIndexList batten =
        tree.model()->match(tree.model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Batten"), 1,
                            Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_TRUE(batten.isEmpty()) << "the batten has seven channels";
    // A manufacturer row does nothing.
    const QModelIndex manufacturer = spot.first().parent();
    ASSERT_TRUE(manufacturer.isValid());
    click(tree, manufacturer);
    EXPECT_EQ(current(), RdmDiscoveryHelper::SelectFixtureTypePage);
    // The type returns to the kinds with the kind typed.
    constexpr int libraryKeyRole = 258;
    const FixtureModelKey spotKey = spot.first().data(libraryKeyRole).value<FixtureModelKey>();
    ASSERT_TRUE(spotKey.isComplete());
    click(tree, spot.first());
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    EXPECT_EQ(helper->model().keyMapping()->typeForKey(RdmKey(acme, 7, 1)).first, spotKey);
    EXPECT_EQ(card(*types->view(), mappingRow(RdmKey(acme, 7, 1))).title,
              QStringLiteral("Spot Ten"));

    // Kind 8 stays unknown: Continue, then only the spot is patched (the batten has no single
    // mode), as a fixture of the chosen type.
    QStringList seen;
    clickOnNextOverlay(QStringLiteral("Continue"), seen);
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    ASSERT_EQ(uidsOfFixtures(),
              (std::vector<std::uint64_t>{Rdm::DeviceId{acme, 0, 0xA0}.toFixtureUid()}));
    for (Archive::ObjectIterator<Fixture> it; it.next();) {
        const auto model = Archive::ConstObjectPtr<FixtureModel>::find(it.get()->fixtureModelId());
        ASSERT_TRUE(model);
        EXPECT_EQ(model->spec().key, spotKey);
    }
}

// With the project's DALI feature on, a device of an unknown kind found on an Art-Net universe
// is offered only the types that universe takes: the ten-channel DALI ballast type is left out,
// the ten-channel par and spot are offered, and the spot is patched with the device's UID.
TEST_F(RdmDiscoveryPagesTest, TheTypeChoiceOffersOnlyTypesTheUniversesProtocolTakes)
{
    addDefinition(ballastTenDefinition());
    engine->fixtureLibrary().libraryModel()->rebuild();
    const auto ballast = engine->fixtureLibrary().findFixtureModel(FixtureModelKey(5, 22, 0));
    ASSERT_TRUE(ballast);
    ASSERT_EQ(ballast->spec().modelClass, ModelClassDali);
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::editObject<GuiFeatures>(GuiFeatures::singletonId)
            ->setState(FeatureDali, GuiFeatures::Enabled);
        transaction.commit();
    }
    connectController({device(0xA0, 1, 10, 7)});
    login();
    openHelper();
    discover();
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    auto* types = static_cast<RdmFixtureTypesPage*>(helper->getCurrentPage());
    click(*types->view(), mappingRow(RdmKey(acme, 7, 1)));
    ASSERT_EQ(current(), RdmDiscoveryHelper::SelectFixtureTypePage);
    QTreeView& tree = *static_cast<RdmSelectFixtureTypePage*>(helper->getCurrentPage())->view();
    QStringList offered;
    QModelIndex spot;
    for (int maker = 0; maker < tree.model()->rowCount(); ++maker) {
        const QModelIndex parent = tree.model()->index(maker, 0);
        for (int row = 0; row < tree.model()->rowCount(parent); ++row) {
            const QModelIndex type = tree.model()->index(row, 0, parent);
            offered << type.data().toString();
            if (type.data().toString() == QStringLiteral("Spot Ten"))
                spot = type;
        }
    }
    EXPECT_EQ(offered.join(QLatin1Char(',')).toStdString(), "Par 1,Spot Ten");
    ASSERT_TRUE(spot.isValid());
    click(tree, spot);
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_EQ(uidsOfFixtures(),
              (std::vector<std::uint64_t>{Rdm::DeviceId{acme, 0, 0xA0}.toFixtureUid()}));
}

TEST_F(RdmDiscoveryPagesTest, DiscardedPatchIsRemovedByTheCommitAndComesBackOnUndo)
{
    // The first run patches one device of the known type at channel 1.
    connectController({device(0xA0, 1, 10)});
    login();
    openHelper();
    discover();
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    ASSERT_EQ(stack().count(), 1);
    helper.reset();
    const std::uint32_t universeId = UsageTracker::findUniverseByAddress(0, address);
    const std::size_t before = PatchCache::instance()->recordsOfUniverse(universeId).size();
    ASSERT_GE(before, 1u);

    openHelper();
    discover();
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ExistingPatch);
    EXPECT_TRUE(
        hasLabel(helper->getCurrentPage(), QStringLiteral("There is existing patch on %1.")
                                               .arg(universeDescription(address, false, 6))));
    auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
    ASSERT_NE(menu->optionButton(QVariant::fromValue(ExistingPatchPage::DiscardPatch)), nullptr);
    QTest::mouseClick(menu->optionButton(QVariant::fromValue(ExistingPatchPage::DiscardPatch)),
                      Qt::LeftButton);
    EXPECT_FALSE(helper->model().keepExistingPatch);
    EXPECT_EQ(helper->model().patchToRemove().size(), before);
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    // Discarded, the fixture's device is patched anew.
    auto* confirm = static_cast<ConfirmPatchPage*>(helper->getCurrentPage());
    EXPECT_EQ(confirm->view()->model()->rowCount(), 1);
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(uidsOfFixtures().size(), 1u);
    stack().undo();
    EXPECT_EQ(PatchCache::instance()->recordsOfUniverse(universeId).size(), before);
    EXPECT_EQ(uidsOfFixtures().size(), 1u);
}

TEST_F(RdmDiscoveryPagesTest, DevicesThatCannotFitShowTheFailedFitPage)
{
    // A device of 600 channels runs past the universe's end, and no address fits it.
    connectController({device(0xA0, 1, 600, 7)});
    login();
    openHelper();
    discover();
    QStringList seen;
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    clickOnNextOverlay(QStringLiteral("Continue"), seen);
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::BestFitFailed);
    QWidget* page = helper->getCurrentPage();
    EXPECT_TRUE(hasLabel(page, QStringLiteral("Failed to address the devices")));
    EXPECT_TRUE(hasLabel(page, QStringLiteral("It was not possible to address the discovered "
                                              "devices within the available space.")));
    EXPECT_TRUE(helper->backButton()->isVisible());
    EXPECT_TRUE(helper->cancelButton()->isVisible());
    EXPECT_FALSE(helper->nextButton()->isVisible());
    EXPECT_FALSE(helper->finishButton()->isVisible());
    EXPECT_TRUE(addressRequests().empty());
    EXPECT_EQ(fixtureCount(), 0u);
}

TEST_F(RdmDiscoveryPagesTest, ReaddressAndPatchPagesShowTheirCards)
{
    connectController({device(0xA0, 1, 10), device(0xA1, 5, 10)});
    login();
    openHelper();
    discover();
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmReaddress);
    auto* readdress = static_cast<ConfirmReaddressPage*>(helper->getCurrentPage());
    EXPECT_TRUE(hasLabel(readdress, QStringLiteral("Readdress devices")));
    EXPECT_TRUE(
        hasLabel(readdress, QStringLiteral("The following devices need to be readdressed.")));
    ASSERT_EQ(readdress->view()->model()->rowCount(), 1);
    const QModelIndex moved = readdress->view()->model()->index(0, 0);
    const unsigned from = moved.data(RdmDiscoveryDeviceModel::CurrentAddressRole).toUInt();
    const unsigned to = moved.data(RdmDiscoveryDeviceModel::NewAddressRole).toUInt();
    const CardStyle movedCard = card(*readdress->view(), moved);
    EXPECT_EQ(movedCard.title, moved.data().toString());
    EXPECT_EQ(movedCard.detail,
              QStringLiteral("Current address: %1 New Address: %2").arg(from + 1).arg(to + 1));
    clickNext();
    ASSERT_TRUE(eventsUntil([&] { return current() == RdmDiscoveryHelper::ConfirmPatch; }));
    auto* confirm = static_cast<ConfirmPatchPage*>(helper->getCurrentPage());
    EXPECT_TRUE(hasLabel(confirm, QStringLiteral("Patch the fixtures")));
    EXPECT_TRUE(hasLabel(confirm, QStringLiteral("The following fixtures will be patched on %1.")
                                      .arg(universeDescription(address, false, 6))));
    ASSERT_EQ(confirm->view()->model()->rowCount(), 2);
    const CardStyle first = card(*confirm->view(), confirm->view()->model()->index(0, 0));
    EXPECT_EQ(first.title, QStringLiteral("New Par 1"));
    EXPECT_EQ(first.detail, QStringLiteral("Start address: 1"));
    // The card draws the start address on a line of its own under the whole-width title.
    CardStyle laidOut = first;
    laidOut.rect = QRectF(QPointF(0, 0), QSizeF(600, laidOut.sizeHint().height()));
    EXPECT_LT(laidOut.titleRect().height(), laidOut.rect.height() * 0.75);
    EXPECT_GT(laidOut.titleRect().width(), 400);
}

// Responders without an address, overlapping ones and one whose footprint needs 16 bits: the
// device cards show each UID in full and each start address, or that there is none; the
// readdress cards show where each device moves from, an unaddressed one as such.
TEST_F(RdmDiscoveryPagesTest, AddressAndUidTextsOfUnaddressedOverlappingAndWideResponders)
{
    constexpr std::uint16_t none = 0xFFFF;
    struct Responder
    {
        std::uint32_t id;
        std::uint16_t start;
        std::uint16_t footprint;
        const char* startLine;
        // The current-address part of its readdress card; null when it keeps its address.
        const char* readdressFrom;
    };
    struct Case
    {
        const char* what;
        std::vector<Responder> responders;
    };
    const Case cases[] = {
        {"unaddressed", {{0xA0, none, 10, "Start address: none", "Current address: none"}}},
        {"unaddressed beside an addressed one",
         {{0xA0, 1, 10, "Start address: 1", nullptr},
          {0xA1, none, 10, "Start address: none", "Current address: none"}}},
        {"overlapping",
         {{0xA0, 1, 10, "Start address: 1", nullptr},
          {0xA1, 5, 10, "Start address: 5", "Current address: 5"}}},
        {"16-bit footprint",
         {{0xA0, 1, 300, "Start address: 1", nullptr},
          {0xA1, 290, 10, "Start address: 290", "Current address: 290"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Rdm::DeviceInfo> devices;
        for (const Responder& r : c.responders)
            devices.push_back(device(r.id, r.start, r.footprint));
        if (!simulated) {
            connectController(devices);
            login();
        } else {
            simulated->setRdmDevices(devices);
        }
        helper.reset();
        openHelper();
        discover();
        QAbstractItemView& list = *devicesPage()->view();
        ASSERT_EQ(list.model()->rowCount(), int(c.responders.size()));
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            const QModelIndex index = list.model()->index(row, 1);
            const auto uid = index.data(RdmDeviceModel::DeviceIdRole).value<Rdm::DeviceId>();
            const auto r = std::find_if(c.responders.begin(), c.responders.end(),
                                        [&](const Responder& x) { return x.id == uid.device; });
            ASSERT_NE(r, c.responders.end());
            const QStringList lines = card(list, index).detail.split(QLatin1Char('\n'));
            ASSERT_EQ(lines.size(), 3) << card(list, index).detail.toStdString();
            EXPECT_EQ(lines[0], QString::fromLatin1(r->startLine));
            EXPECT_EQ(lines[1],
                      QStringLiteral("Device UID: 1234:%1").arg(r->id, 8, 16, QLatin1Char('0')));
        }
        clickNext();
        ASSERT_TRUE(eventsUntil([&] {
            return current() == RdmDiscoveryHelper::ConfirmReaddress ||
                   current() == RdmDiscoveryHelper::ConfirmPatch;
        })) << "on page "
            << current();
        std::size_t moving = 0;
        for (const Responder& r : c.responders)
            moving += r.readdressFrom ? 1 : 0;
        ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmReaddress);
        auto* readdress = static_cast<ConfirmReaddressPage*>(helper->getCurrentPage());
        QAbstractItemView& moved = *readdress->view();
        ASSERT_EQ(std::size_t(moved.model()->rowCount()), moving);
        for (int row = 0; row < moved.model()->rowCount(); ++row) {
            const QModelIndex index = moved.model()->index(row, 0);
            const auto r =
                std::find_if(c.responders.begin(), c.responders.end(), [&](const Responder& x) {
                    return x.readdressFrom &&
                           index.data().toString() ==
                               QStringLiteral("%1").arg(x.id, 8, 16, QLatin1Char('0'));
                });
            ASSERT_NE(r, c.responders.end()) << index.data().toString().toStdString();
            const unsigned to = index.data(RdmDiscoveryDeviceModel::NewAddressRole).toUInt();
            EXPECT_LT(to, 512u);
            EXPECT_EQ(card(moved, index).detail, QStringLiteral("%1 New Address: %2")
                                                     .arg(QString::fromLatin1(r->readdressFrom))
                                                     .arg(to + 1));
        }
        helper->reject();
    }
}

TEST_F(RdmDiscoveryPagesTest, BackFromTheCapacityPageSkipsTheReaddress)
{
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<Controller>::edit(ProjectController::id)->setCapacity(15);
        transaction.commit();
    }
    connectController({device(0xA0, 1, 10), device(0xA1, 5, 10)});
    login();
    openHelper();
    discover();
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmReaddress);
    clickNext();
    ASSERT_TRUE(
        eventsUntil([&] { return current() == RdmDiscoveryHelper::InsufficientCapacityPage; }));
    EXPECT_TRUE(hasLabel(helper->getCurrentPage(),
                         QStringLiteral("There is insufficient capacity to add this patch.")));
    EXPECT_EQ(helper->backTargetPage(), helper->page(RdmDiscoveryHelper::DevicesPage));
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    EXPECT_EQ(current(), RdmDiscoveryHelper::DevicesPage);
    EXPECT_TRUE(eventsUntil([&] { return addressRequests().size() == 1; }));
}

TEST_F(RdmDiscoveryPagesTest, RefusedPushKeepsThePatchPage)
{
    connectController({device(0xA0, 1, 10)});
    login();
    openHelper();
    discover();
    clickNext();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    // While the undo manager is disabled it refuses every push.
    TovikUndoManager& undo = *engineUndoManager(*engine);
    undo.setEnabled(false);
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(current(), RdmDiscoveryHelper::ConfirmPatch);
    EXPECT_EQ(fixtureCount(), 0u);
    undo.setEnabled(true);
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(uidsOfFixtures().size(), 1u);
}

TEST_F(RdmDiscoveryPagesTest, OfflineControllerTurnsTheCardAndDisablesDiscover)
{
    connectController({device(0xA0, 1, 10)});
    login();
    openHelper();
    discover();
    CardButton& card = *devicesPage()->discoverButton();
    EXPECT_EQ(card.cardStyle().detail, QStringLiteral("Restart discovery"));
    EXPECT_TRUE(card.isEnabled());
    const QString title = QStringLiteral("Devices discovered on %1 of %2")
                              .arg(universeDescription(address, false, 6),
                                   helper->model().nodeWatcher().displayNameWithSerial());
    EXPECT_TRUE(hasLabel(devicesPage(), title)) << title.toStdString();
    simulated.reset();
    ASSERT_TRUE(eventsUntil([&] { return !helper->model().discoverAction()->isEnabled(); }, 20000));
    EXPECT_TRUE(eventsUntil(
        [&] { return card.cardStyle().detail == QStringLiteral("%1 is offline").arg(serial); }));
    EXPECT_FALSE(card.isEnabled());
    // The title names the controller as it was when the page was last translated.
    EXPECT_TRUE(hasLabel(devicesPage(), title));
    // The devices found stay listed.
    EXPECT_EQ(devicesPage()->view()->model()->rowCount(), 1);
}

// A run that ended on the watchdog with nothing found, then the controller lost: the device page
// says that the controller is offline and that discovery can start again when it is back, not
// that it did not answer in time; once it is back (its remembered login replayed) Discover is
// enabled by itself and a search finds its device.
TEST_F(RdmDiscoveryPagesTest, AControllerLostAfterALateRunIsSaidOfflineUntilItIsBack)
{
    // The controller's own DMX output: its watchdog waits 5 s, less than the silence.
    address = UniverseAddress{OutputDriverType::Dmx, 0};
    rdmSilenceMilliseconds = 6000;
    connectController({});
    login();
    openHelper();
    discover();
    RdmDiscoveredDevicesPage* page = devicesPage();
    QAction* again = helper->model().discoverAction();
    const QString name = helper->model().nodeWatcher().displayNameWithSerial();
    const QString late =
        QStringLiteral("%1 did not answer in time. Press Discover to search again.").arg(name);
    const QString offline =
        QStringLiteral("%1 is offline. Press Discover to search again when it is back.").arg(name);
    ASSERT_TRUE(helper->model().discoveryTimedOut());
    EXPECT_TRUE(hasLabel(page, QStringLiteral("No devices discovered.\n") + late));

    simulated.reset();
    ASSERT_TRUE(eventsUntil([&] { return !again->isEnabled(); }, 20000));
    EXPECT_TRUE(eventsUntil(
        [&] { return hasLabel(page, QStringLiteral("No devices discovered.\n") + offline); }));
    EXPECT_FALSE(hasLabel(page, QStringLiteral("No devices discovered.\n") + late));
    EXPECT_EQ(page->discoverButton()->cardStyle().detail,
              QStringLiteral("%1 is offline").arg(serial));

    // Back, and answering at once this time.
    rdmSilenceMilliseconds = 0;
    connectController({device(0xA0, 1, 10)});
    ASSERT_TRUE(eventsUntil([&] { return again->isEnabled(); }, 20000));
    EXPECT_TRUE(page->discoverButton()->isEnabled());
    EXPECT_EQ(page->discoverButton()->cardStyle().detail, QStringLiteral("Restart discovery"));
    EXPECT_FALSE(hasLabel(page, QStringLiteral("No devices discovered.\n") + offline));
    QTest::mouseClick(page->discoverButton(), Qt::LeftButton);
    ASSERT_TRUE(eventsUntil([&] {
        return current() == RdmDiscoveryHelper::DevicesPage &&
               page->view()->model()->rowCount() == 1;
    }));
    EXPECT_FALSE(helper->model().discoveryTimedOut());
    EXPECT_TRUE(hasLabel(page, QStringLiteral("1 device(s) discovered.")) ||
                hasLabel(page, QStringLiteral("1 device discovered.")));
}

// A discovery the controller never ends: Back on the progress, the session logged out or the
// controller lost, each ends the run and keeps the devices found so far.
TEST_F(RdmDiscoveryPagesTest, RunEndedEarlyKeepsTheDevicesFoundSoFar)
{
    enum class End { Back, LoggedOut, Lost };
    connectController({device(0xA0, 1, 10), device(0xA1, 11, 10)}, false);
    login();
    for (const End end : {End::Back, End::LoggedOut, End::Lost}) {
        SCOPED_TRACE(int(end));
        // Logged in again after the logout, once the controller whose session it closed is
        // found and reached anew.
        if (end == End::Lost) {
            ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(NodeKey(7, serial)); }, 30000));
            login();
        }
        openHelper();
        ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
        // The run turns the event loop inside the click: the end comes from a timer there,
        // once both devices are listed.
        bool ended = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (ended || current() != RdmDiscoveryHelper::DiscoveryProgressPage ||
                helper->model().rdmDeviceModel()->rowCount() < 2)
                return;
            ended = true;
            switch (end) {
            case End::Back:
                QTest::mouseClick(helper->backButton(), Qt::LeftButton);
                break;
            case End::LoggedOut:
                nodes->logout(NodeKey(7, serial));
                break;
            case End::Lost:
                simulated.reset();
                break;
            }
        });
        poll.start();
        clickNext();
        // Back leaves for the start page (the device list was never entered); a run that ends
        // by itself returns to the device list.
        const HelperPageId after =
            end == End::Back ? RdmDiscoveryHelper::StartPage : RdmDiscoveryHelper::DevicesPage;
        ASSERT_TRUE(eventsUntil([&] { return ended && current() == after; }, 20000))
            << "on page " << current();
        poll.stop();
        EXPECT_EQ(helper->model().rdmDeviceModel()->rowCount(), 2);
        EXPECT_EQ(devicesPage()->view()->model()->rowCount(), 2);
        EXPECT_EQ(stack().count(), 0);
        EXPECT_EQ(fixtureCount(), 0u);
        helper->reject();
        helper.reset();
    }
}

// Bad device data and a library lacking the type chosen: the helper reaches its last page
// without a crash and writes nothing before Finish.
TEST_F(RdmDiscoveryPagesTest, BadDevicesNeitherCrashNorWriteBeforeFinish)
{
    std::vector<Rdm::DeviceInfo> many;
    for (std::uint32_t id = 0; id < 1000; ++id)
        many.push_back(device(0x1000 + id, std::uint16_t(1 + id % 512), 1, 7));
    const struct Case
    {
        const char* name;
        std::vector<Rdm::DeviceInfo> devices;
    } cases[] = {
        {"no start address", {device(0xA0, 0xFFFF, 10), device(0xA1, 1, 10)}},
        {"footprint past the universe", {device(0xA0, 1, 600), device(0xA1, 1, 10)}},
        {"unknown keys", {device(0xA0, 1, 10, 0x7777), device(0xA1, 5, 10, 0x8888)}},
        {"duplicate UIDs", {device(0xA0, 1, 10), device(0xA0, 1, 10), device(0xA0, 40, 10)}},
        {"a thousand devices", many},
    };
    connectController({});
    login();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulated->setRdmDevices(c.devices);
        openHelper();
        discover();
        // A type the library lacks for every unknown kind.
        const auto typeMissing = [&] {
            RdmKeyMappingModel& mapping = *helper->model().keyMapping();
            for (int row = 0; row < mapping.rowCount(); ++row)
                if (!mapping.index(row)
                         .data(RdmKeyMappingModel::FixtureTypeRole)
                         .value<FixtureModelKey>()
                         .isComplete())
                    mapping.setData(mapping.index(row),
                                    QVariant::fromValue(FixtureModelKey(5, 900, 0)));
        };
        for (int step = 0; step < 12; ++step) {
            const HelperPageId id = current();
            if (id == RdmDiscoveryHelper::ConfirmPatch || id == RdmDiscoveryHelper::BestFitFailed ||
                id == RdmDiscoveryHelper::InsufficientCapacityPage)
                break;
            if (id == RdmDiscoveryHelper::FixtureTypesPage)
                typeMissing();
            if (id == RdmDiscoveryHelper::ExistingPatch ||
                id == RdmDiscoveryHelper::KeepPerfectClashes) {
                const QVariant option = id == RdmDiscoveryHelper::ExistingPatch
                                            ? QVariant::fromValue(ExistingPatchPage::KeepPatch)
                                            : QVariant(true);
                QTest::mouseClick(
                    static_cast<HelperMenuPage*>(helper->getCurrentPage())->optionButton(option),
                    Qt::LeftButton);
                continue;
            }
            if (!helper->nextButton()->isVisible() || !helper->nextButton()->isEnabled())
                break;
            QStringList seen;
            QObject polls;
            clickOnNextOverlay(QStringLiteral("Continue"), seen, &polls);
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
            eventsUntil([&] { return current() != RdmDiscoveryHelper::ReaddressProgressPage; });
        }
        EXPECT_EQ(stack().count(), 0);
        EXPECT_EQ(fixtureCount(), 0u);
        helper->reject();
        helper.reset();
        EXPECT_EQ(stack().count(), 0);
        EXPECT_EQ(fixtureCount(), 0u);
    }
}

TEST_F(RdmDiscoveryPagesTest, AddressWithoutAUniverseHasNoExistingPatch)
{
    const UniverseAddress nowhere(OutputDriverType::ArtNet, 77);
    ASSERT_EQ(UsageTracker::findUniverseByAddress(0, nowhere), Archive::INVALID_OBJECT);
    RdmDiscoveryPatchInterface patch(*engine, nowhere);
    EXPECT_FALSE(patch.hasExistingPatch());
    EXPECT_TRUE(patch.existingPatch().empty());
}

} // namespace RdmDiscoveryPagesTesting
