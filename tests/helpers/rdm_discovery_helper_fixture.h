// The RDM discovery helper's tests share this: an activated engine with a real project whose
// controller is the simulated controller in-process on 127.0.0.1 with scripted RDM devices, a
// small fixture library carrying RDM keys, an Art-Net universe, and the helper opened over it.
#pragma once

#include "appengine/engine_project_test.h"

#include "helpers/confirm_patch_page.h"
#include "helpers/existing_patch_page.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/rdm_discovered_devices_page.h"
#include "helpers/rdm_discovery_device_model.h"
#include "helpers/rdm_discovery_helper.h"
#include "helpers/rdm_discovery_helper_interface.h"
#include "helpers/rdm_discovery_helper_model.h"
#include "helpers/rdm_key_mapping_model.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "models/rdm_device_model.h"

#include "commands/add_universe_command.h"
#include "commands/project_controller.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/card_button.h"
#include "widgets/password_widget.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_message_overlay_dialog.h"

#include "support/helper_overlays.h"
#include "widgets/util/helper/helper_menu_page.h"

#include "fixture_library/fixture_library.h"
#include "project/fixture_library_access.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"

#include "archive/array_transponder.h"
#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include "support/event_wait.h"
#include "support/test_time_scale.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace RdmDiscoveryHelperTesting {

inline QByteArray salt()
{
    return QByteArray::fromHex("3132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d4e");
}

inline constexpr std::uint16_t acme = 0x1234;

inline Rdm::DeviceInfo device(std::uint32_t id, std::uint16_t start, std::uint16_t footprint,
                              std::uint16_t model = 1)
{
    Rdm::DeviceInfo info;
    info.uid.manufacturer = acme;
    info.uid.device = id;
    info.model = model;
    info.personality = 1;
    info.personalityCount = 1;
    info.footprint = footprint;
    info.startAddress = start;
    return info;
}

inline FixtureModel libraryModel(std::uint16_t model, const std::vector<PatchPointData>& points,
                                 RdmKey rdm)
{
    FixtureModel fixture;
    fixture.spec().key = FixtureModelKey(5, model, 0);
    fixture.spec().name = QStringLiteral("Par %1").arg(model);
    fixture.spec().uuid = QUuid::createUuid();
    fixture.spec().rdmKeys = {rdm};
    FixtureModelElement element;
    element.patchPoints = points;
    fixture.setElements({element});
    return fixture;
}

using helper_overlays::clickOnNextOverlay;

inline bool hasLabel(const QWidget* page, const QString& text)
{
    const auto labels = page->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* label) { return label->text() == text; });
}

class RdmDiscoveryHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(salt);
        QByteArray table("Generic = 0\nAcme = 5\n");
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        FixtureLibrary& library = engine->fixtureLibrary();
        // As the application installs its engine's library.
        FixtureLibraryAccess::setInstance(&library);
        library.loadManufacturers(&buffer);
        // Model 1: one patch point of 10 channels; model 2: two patch points.
        library.addModel(libraryModel(1, {PatchPointData(0, 10)}, RdmKey(acme, 1, 1)),
                         FixtureLibraryTypes::BuiltIn, QString());
        library.addModel(
            libraryModel(2, {PatchPointData(0, 4), PatchPointData(1, 6)}, RdmKey(acme, 2, 1)),
            FixtureLibraryTypes::BuiltIn, QString());
        {
            Archive::EditTransaction transaction(project->databaseId());
            if (!Archive::findCurrentObject<Controller>(ProjectController::id)) {
                Archive::ObjectId id = ProjectController::id;
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
            Archive::ObjectPtr<Controller>::edit(ProjectController::id)->setSerialNumber(0, serial);
            transaction.commit();
        }
        activate();
        // The application's change watch on the universes, which keeps the patch cache.
        TovikAppEngine* owner = engine.get();
        universeWatch = std::make_unique<Archive::ArrayTransponder>(30, project->databaseId());
        universeWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
            owner->onUniversesChanged(signal);
        };
        auto command =
            std::make_unique<AddUniverseCommand>(*engine, std::vector<UniverseAddress>{address});
        ASSERT_TRUE(engineUndoManager(*engine)->push(command));
        stack().clear();
    }

    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->reject();
        helper.reset();
        simulated.reset();
        universeWatch.reset();
        FixtureLibraryAccess::setInstance(nullptr);
        EngineTest::EngineProjectTest::TearDown();
    }

    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    // The simulated controller with admin/secret and these devices, connected; without the end
    // of discovery its runs go on until the helper or the discovery's watchdog ends them.
    void connectController(const std::vector<Rdm::DeviceInfo>& devices, bool endsDiscovery = true)
    {
        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = salt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        identity.rdmDevices = devices;
        identity.rdmEndsDiscovery = endsDiscovery;
        identity.rdmSilenceMilliseconds = rdmSilenceMilliseconds;
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(NodeKey(7, serial)); }));
    }

    void login()
    {
        ASSERT_EQ(
            nodes->login(NodeKey(7, serial), QStringLiteral("admin"), QStringLiteral("secret")), 4);
    }

    void openHelper()
    {
        helper = std::make_unique<RdmDiscoveryHelper>(*engine, address, nullptr);
        helper->resize(1000, 800);
        helper->open();
        QApplication::processEvents();
    }

    HelperPageId current() const { return helper->history().back().id; }

    void clickNext()
    {
        ASSERT_TRUE(helper->nextButton()->isVisible());
        ASSERT_TRUE(helper->nextButton()->isEnabled());
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    }

    // Next on the start page, then the run until the device list shows.
    void discover()
    {
        ASSERT_EQ(current(), RdmDiscoveryHelper::StartPage);
        ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
        clickNext();
        ASSERT_TRUE(eventsUntil([&] { return current() == RdmDiscoveryHelper::DevicesPage; }))
            << "on page " << current();
    }

    RdmDiscoveredDevicesPage* devicesPage() const
    {
        return static_cast<RdmDiscoveredDevicesPage*>(
            helper->page(RdmDiscoveryHelper::DevicesPage));
    }

    std::vector<SimulatedController::RdmRequest> addressRequests() const
    {
        std::vector<SimulatedController::RdmRequest> found;
        for (const SimulatedController::RdmRequest& request : simulated->recorded().rdmRequests)
            if (request.operation == 3)
                found.push_back(request);
        return found;
    }

    static std::vector<std::uint64_t> uidsOfFixtures()
    {
        std::vector<std::uint64_t> uids;
        for (Archive::ObjectIterator<Fixture> it; it.next();)
            for (std::uint64_t uid : it.get()->rdmUids())
                uids.push_back(uid);
        std::sort(uids.begin(), uids.end());
        return uids;
    }

    const QString serial = QStringLiteral("8820");
    UniverseAddress address{OutputDriverType::ArtNet, 3};
    NodeController* nodes = nullptr;
    std::unique_ptr<SimulatedController> simulated;
    // How long the controller keeps silent before it answers its first discovery run.
    int rdmSilenceMilliseconds = 0;
    std::unique_ptr<RdmDiscoveryHelper> helper;
    std::unique_ptr<Archive::ArrayTransponder> universeWatch;
};

} // namespace RdmDiscoveryHelperTesting
