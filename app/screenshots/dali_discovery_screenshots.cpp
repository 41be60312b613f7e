#include "dali_discovery_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/dali_discovery_address_page.h"
#include "helpers/dali_discovery_assign_types_page.h"
#include "helpers/dali_discovery_helper.h"
#include "helpers/dali_discovery_helper_engine.h"

#include "appengine/dali_ballast_model.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model_interface.h"
#include "helpers/abstract_dali_discovery_device_interface.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/model_class.h"
#include "model/universe.h"
#include "operations/dali_interface_operations.h"
#include "output/channel_highlight_buffer.h"
#include "output/dali_ballast_highlighter.h"

#include "archive/edit_transaction.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QListView>
#include <QTreeView>

#include <cstdio>

namespace {

FixtureModel shotBallast(std::uint16_t model, const QString& name)
{
    FixtureModel fixture;
    fixture.spec().key = FixtureModelKey(7, model, 0);
    fixture.spec().name = name;
    fixture.spec().uuid = QUuid::createUuid();
    fixture.spec().modelClass = ModelClassDali;
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(1, 1)};
    fixture.setElements({element});
    return fixture;
}

bool showAndWrite(DaliDiscoveryHelper& helper, HelperPageId page, const QString& path)
{
    if (!helper.history().empty() && helper.history().back().id != page)
        helper.showPage(page);
    QCoreApplication::processEvents();
    return writeWindowImage(helper, path);
}

} // namespace

bool writeDaliDiscoveryImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    if (!engine || !app.isProjectOpen()) {
        std::fprintf(stderr, "no open project for the DALI discovery pages\n");
        return false;
    }
    FixtureLibrary& library = engine->fixtureLibrary();
    library.addModel(shotBallast(901, QStringLiteral("DALI Ballast")), FixtureLibraryTypes::BuiltIn,
                     QString());
    library.addModel(shotBallast(902, QStringLiteral("DALI Downlight")),
                     FixtureLibraryTypes::BuiltIn, QString());
    if (FixtureLibraryModelInterface* tree = library.libraryModel())
        tree->rebuild();
    std::uint32_t universe = 0;
    {
        Archive::EditTransaction transaction(0);
        const std::uint32_t interfaceId = PendaxOperations::createDaliInterface();
        PendaxOperations::setDaliInterfaceController(interfaceId, 0);
        UsageTracker::addDaliInterface(interfaceId, DaliInterfaceOwner{19, 0, 0});
        universe = UsageTracker::getDaliInterfaceUniverse(interfaceId);
        transaction.commit();
    }
    QCoreApplication::processEvents();

    DaliDiscoveryHelper helper(int(universe), *engine, nullptr);
    helper.resize(1400, 900);
    bool ok = showAndWrite(helper, DaliDiscoveryHelper::StartPage,
                           folder + QStringLiteral("/dali-discovery-start.png"));

    // What a discovery found: six ballasts and a clash at short address 3, the second lit.
    DaliDiscoveryHelperEngine& wizard = helper.engine();
    if (DaliBallastModel* ballasts = wizard.ballastModel()) {
        for (int address : {0, 1, 2, 4, 5, 6})
            ballasts->setState(address, DaliBallastModel::Present);
        ballasts->setState(3, DaliBallastModel::Clash);
        for (int address = 7; address < DaliBallastModel::addressCount; ++address)
            ballasts->setState(address, DaliBallastModel::Free);
    }
    AbstractDaliDiscoveryDeviceInterface* device = wizard.deviceInterface();
    device->highlighter()->setActive(true);
    device->highlightBuffer()->setHighlighted(1, true);
    ok = showAndWrite(helper, DaliDiscoveryHelper::BallastsPage,
                      folder + QStringLiteral("/dali-discovery-ballasts.png")) &&
         ok;
    helper.addressPage()->setAddress(1);
    ok = showAndWrite(helper, DaliDiscoveryHelper::AddressPage,
                      folder + QStringLiteral("/dali-discovery-address.png")) &&
         ok;
    ok = showAndWrite(helper, DaliDiscoveryHelper::ConfirmOverwritePage,
                      folder + QStringLiteral("/dali-discovery-overwrite.png")) &&
         ok;
    ok = showAndWrite(helper, DaliDiscoveryHelper::AutoAssignPage,
                      folder + QStringLiteral("/dali-discovery-single-type.png")) &&
         ok;
    auto* types =
        static_cast<AssignDaliBallastTypesPage*>(helper.page(DaliDiscoveryHelper::AssignTypesPage));
    helper.showPage(DaliDiscoveryHelper::AssignTypesPage);
    QCoreApplication::processEvents();
    types->selectAllAction()->trigger();
    QAbstractItemModel* tree = types->typeTree()->model();
    const QModelIndex maker = tree->index(0, 0);
    tree->setData(tree->index(0, 0, maker), Qt::Checked, Qt::CheckStateRole);
    types->typeTree()->expandAll();
    ok = showAndWrite(helper, DaliDiscoveryHelper::AssignTypesPage,
                      folder + QStringLiteral("/dali-discovery-types.png")) &&
         ok;
    device->highlighter()->setActive(false);
    helper.reject();
    return ok;
}
