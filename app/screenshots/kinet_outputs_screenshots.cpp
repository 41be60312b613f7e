#include "kinet_outputs_screenshots.h"
#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_outputs_helper.h"
#include "helpers/edit_rdm_uids_helper.h"
#include "helpers/edit_rdm_uids_page.h"

#include "network/discovered_kinet_power_supplies.h"

#include "commands/create_kinet_power_supplies_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_gui.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/fixture.h"

#include "zelkor_core/app/archive_project.h"

#include "archive/array_id_for_type.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QApplication>
#include <QUndoStack>

#include <cstdio>
#include <memory>

namespace {

void discoverForTheImage(DiscoveredKinetPowerSupplies& table)
{
    const struct
    {
        std::uint32_t address;
        std::uint16_t code;
        const char* name;
    } found[] = {{0x0A000021u, 0x3100, "Foyer"},
                 {0x0A000022u, 0x3000, "Stairs"},
                 {0x0A000023u, 0x7777, "Roof"}};
    for (const auto& supply : found) {
        KiNETAPI::DiscoveryReport report;
        report.kind = KiNETAPI::DiscoveryReport::SupplyFound;
        report.address = supply.address;
        report.number = 2;
        report.value64 = std::uint64_t(supply.code) << 16;
        report.text1 = "M:Maker D:sPDS-480ca #:1";
        report.text2 = supply.name;
        table.applyRecord(report);
    }
}

Archive::ObjectId someFixture(int dbId, bool* made)
{
    *made = false;
    for (Archive::ObjectIterator<Fixture> it(dbId); it.next();)
        return it.id();
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::EditTransaction transaction(dbId);
    Archive::addObject(getArrayIdForType<Fixture>(), id, Archive::ObjectPtr<Fixture>::create());
    UsageTracker::addFixture(*Archive::ConstObjectPtr<Fixture>::findCurrent(id));
    transaction.commit();
    *made = true;
    return id;
}

} // namespace

bool writeKinetOutputsImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the KiNET images\n");
        return false;
    }
    TovikAppEngine& engine = *app.engine();
    TovikUndoManager* undo = engineUndoManager(engine);
    auto* discovered =
        engine.serviceAs<DiscoveredKinetPowerSupplies>(DiscoveredKinetPowerSupplies::member);
    if (!undo || !discovered) {
        std::fprintf(stderr, "the KiNET images need the undo manager and the discovered table\n");
        return false;
    }
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;

    KinetPowerSupplyRecord record;
    record.type = KinetPowerSupplyType(QStringLiteral("PDS-60ca 24V DMX/Ethernet"), 2, 2, true);
    record.name = QStringLiteral("Foyer");
    record.ipAddress = 0x0A000021u;
    auto create = std::make_unique<CreateKinetPowerSuppliesCommand>(
        engine, std::set<KinetPowerSupplyRecord>{record});
    const bool created = undo->push(create);
    discoverForTheImage(*discovered);

    bool ok = true;
    {
        auto helper = std::make_unique<ConfigureOutputsHelper>(engine, nullptr);
        helper->open();
        helper->showPage(ConfigureOutputsHelper::KinetPageId);
        QApplication::processEvents();
        ok = writeWindowImage(frame, folder + QStringLiteral("/kinet-outputs.png")) && ok;
        helper->showPage(ConfigureOutputsHelper::AddDiscoveredKinetPageId);
        QApplication::processEvents();
        ok = helper->pageId(helper->getCurrentPage()) ==
                 ConfigureOutputsHelper::AddDiscoveredKinetPageId &&
             writeWindowImage(frame, folder + QStringLiteral("/kinet-discovered.png")) && ok;
        helper->reject();
        helper->reject();
    }
    if (created)
        undo->projectStack().undo();

    bool madeFixture = false;
    const Archive::ObjectId fixture = someFixture(app.project()->databaseId(), &madeFixture);
    Q_UNUSED(madeFixture);
    {
        auto helper = std::make_unique<EditRdmUidsHelper>(engine, fixture, nullptr);
        helper->open();
        helper->uidsPage()->addUidFromText(QStringLiteral("0050:00001234"));
        helper->uidsPage()->addUidFromText(QStringLiteral("4b4e:0a0b0c0d:2"));
        QApplication::processEvents();
        ok = writeWindowImage(frame, folder + QStringLiteral("/edit-rdm-uids.png")) && ok;
        const int steps = undo->projectStack().count();
        helper->accept();
        if (undo->projectStack().count() > steps)
            undo->projectStack().undo();
    }
    HelperWidget::defaultParent = previousParent;
    return ok;
}
