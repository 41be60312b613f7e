#include "rdm_discovery_screenshots.h"
#include "screenshot_waits.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/rdm_discovery_helper.h"
#include "helpers/rdm_discovery_helper_model.h"
#include "helpers/rdm_key_mapping_model.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "commands/add_universe_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_gui.h"

#include "fixture_library/fixture_library.h"

#include "appengine/tovik_app_engine.h"

#include "model/controller.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <memory>

namespace {

constexpr std::uint16_t rdmShotManufacturer = 0x2b1d;
const QString rdmShotSerial = QStringLiteral("4720");
const RdmKey rdmShotWashKey(rdmShotManufacturer, 0x0101, 1);

Rdm::DeviceInfo rdmShotDevice(std::uint32_t id, std::uint16_t model, std::uint16_t start,
                              std::uint16_t footprint)
{
    Rdm::DeviceInfo info;
    info.uid.manufacturer = rdmShotManufacturer;
    info.uid.device = id;
    info.model = model;
    info.personality = 1;
    info.personalityCount = 1;
    info.footprint = footprint;
    info.startAddress = start;
    return info;
}

// A wash type whose RDM key the two wash devices report.
FixtureModel rdmShotWash()
{
    FixtureModel wash;
    wash.spec().key = FixtureModelKey(0, 990, 0);
    wash.spec().name = QStringLiteral("Wash 12");
    wash.spec().uuid = QUuid::createUuid();
    wash.spec().rdmKeys = {rdmShotWashKey};
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 12)};
    wash.setElements({element});
    return wash;
}

HelperPageId rdmShotPage(const RdmDiscoveryHelper& helper)
{
    return helper.history().empty() ? -1 : helper.history().back().id;
}

bool rdmShotNext(RdmDiscoveryHelper& helper, HelperPageId expected)
{
    QPushButton* next = helper.nextButton();
    if (!screenshotTurnUntil([&] { return next->isVisible() && next->isEnabled(); }, 10000))
        return false;
    next->click();
    return screenshotTurnUntil([&] { return rdmShotPage(helper) == expected; }, 20000);
}

bool rdmShotImages(TovikApp& app, const QString& folder, const UniverseAddress& address)
{
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    auto helper = std::make_unique<RdmDiscoveryHelper>(*app.engine(), address, nullptr);
    helper->open();
    QCoreApplication::processEvents();
    bool ok = rdmShotNext(*helper, RdmDiscoveryHelper::DevicesPage) &&
              writeWindowImage(frame, folder + QStringLiteral("/rdm-devices.png"));
    ok = ok && rdmShotNext(*helper, RdmDiscoveryHelper::FixtureTypesPage) &&
         writeWindowImage(frame, folder + QStringLiteral("/rdm-fixture-types.png"));
    // The unknown kind takes the wash type, as a click in the library tree would give it.
    if (ok) {
        RdmKeyMappingModel& mapping = *helper->model().keyMapping();
        const FixtureModelKey wash =
            app.engine()->fixtureLibrary().getFixtureModelDataForRdm(rdmShotWashKey).key;
        ok = mapping.setFixtureType(RdmKey(rdmShotManufacturer, 0x0207, 1), wash);
    }
    ok = ok && rdmShotNext(*helper, RdmDiscoveryHelper::ConfirmReaddress) &&
         writeWindowImage(frame, folder + QStringLiteral("/rdm-readdress.png"));
    ok = ok && rdmShotNext(*helper, RdmDiscoveryHelper::ConfirmPatch) &&
         writeWindowImage(frame, folder + QStringLiteral("/rdm-patch.png"));
    if (!ok)
        std::fprintf(stderr, "discover fixtures: the helper stopped on page %d\n",
                     rdmShotPage(*helper));
    helper->reject();
    helper.reset();
    HelperWidget::defaultParent = previousParent;
    QCoreApplication::processEvents();
    return ok;
}

} // namespace

bool writeRdmDiscoveryImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    NodeController* nodes = engine ? engineNodeController(*engine) : nullptr;
    TovikUndoManager* undo = engine ? engineUndoManager(*engine) : nullptr;
    if (!app.mainWindow() || !nodes || !undo || !app.isProjectOpen() ||
        !Archive::ConstObjectPtr<Controller>::find(0)) {
        std::fprintf(stderr, "no open project with a controller for the rdm-*.png images\n");
        return false;
    }
    engine->fixtureLibrary().addModel(rdmShotWash(), FixtureLibraryTypes::BuiltIn, QString());

    // Two washes that clash, a third wash elsewhere and a kind the library does not know.
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = rdmShotSerial;
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.rights = 0;
    identity.salt = screenshotRandomBytes(30);
    const QString password = QString::fromLatin1(screenshotRandomBytes(12).toHex());
    identity.accounts.push_back({QStringLiteral("admin"), password, 0x7});
    identity.rdmDevices = {
        rdmShotDevice(0x00a10001, 0x0101, 1, 12), rdmShotDevice(0x00a10002, 0x0101, 7, 12),
        rdmShotDevice(0x00a10003, 0x0101, 41, 12), rdmShotDevice(0x00b20001, 0x0207, 101, 12)};
    SimulatedController controller(identity);
    if (!controller.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        std::fprintf(stderr, "the simulated controller does not listen for rdm-*.png\n");
        return false;
    }
    const QByteArray salt = identity.salt;
    nodes->setLoginSaltSource([salt] { return salt; });
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(controller.sessionPort())});
    const NodeKey key(7, rdmShotSerial);
    bool ok = screenshotTurnUntil([&] { return nodes->isConnected(key); }, 20000);
    if (ok) {
        Archive::EditTransaction transaction(0);
        Archive::ObjectPtr<Controller>::edit(0)->setSerialNumber(0, rdmShotSerial);
        transaction.commit();
    }
    ok = ok && nodes->login(key, QStringLiteral("admin"), password) == 4;
    const UniverseAddress address(OutputDriverType::ArtNet, 9);
    auto add = std::make_unique<AddUniverseCommand>(*engine, std::vector<UniverseAddress>{address});
    ok = ok && undo->push(add);
    if (!ok) {
        std::fprintf(stderr, "the simulated controller was not reached, logged into and given a "
                             "universe for rdm-*.png\n");
        return false;
    }
    ok = rdmShotImages(app, folder, address);
    nodes->setDirectAddresses({});
    return ok;
}
