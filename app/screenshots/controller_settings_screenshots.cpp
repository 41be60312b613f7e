#include "controller_settings_screenshots.h"
#include "screenshot_waits.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_controller_gpio_helper.h"
#include "helpers/configure_gpio_inputs_page.h"
#include "helpers/configure_simple_ethernet_api_helper.h"
#include "helpers/configure_simple_ethernet_api_page.h"
#include "helpers/download_and_apply_overrides_helper.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "tests/support/override_archive.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "widgets/switch_control.h"
#include "widgets/tovik_gui.h"

#include "appengine/tovik_app_engine.h"

#include "model/controller.h"
#include "model/fixture.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

const QString overridesShotSerial = QStringLiteral("4718");

void clickShotWidget(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QCoreApplication::processEvents();
}

bool writeGpioInputsImage(TovikApp& app, const QString& folder)
{
    ConfigureControllerGpioHelper helper(*app.engine(), nullptr);
    helper.open();
    QCoreApplication::processEvents();
    // The first input an analog one from 2.5 to 12.5 V, as chosen and typed; the second a
    // contact closure, its thresholds hidden.
    ConfigureGpioInputWidget& first = *helper.inputsPage()->inputWidget(0);
    first.kindBox()->setCurrentIndex(first.kindBox()->findData(0));
    first.highBox()->setValue(12.5);
    first.lowBox()->setValue(2.5);
    QComboBox* second = helper.inputsPage()->inputWidget(1)->kindBox();
    second->setCurrentIndex(second->findData(2));
    QCoreApplication::processEvents();
    const bool ok =
        writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/gpio-inputs.png"));
    helper.reject();
    QCoreApplication::processEvents();
    return ok;
}

bool writeEthernetApiImage(TovikApp& app, const QString& folder)
{
    ConfigureSimpleEthernetApiHelper helper(*app.engine(), nullptr);
    helper.open();
    QCoreApplication::processEvents();
    ConfigureSimpleEthernetApiPage& page = *helper.apiPage();
    if (!page.enableSwitch()->isChecked())
        clickShotWidget(page.enableSwitch());
    if (!page.feedbackSwitch()->isChecked())
        clickShotWidget(page.feedbackSwitch());
    const bool ok =
        writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/ethernet-api.png"));
    helper.reject();
    QCoreApplication::processEvents();
    return ok;
}

void setControllerSerial(const QString& serial)
{
    Archive::EditTransaction transaction(0);
    Archive::ObjectPtr<Controller>::edit(0)->setSerialNumber(0, serial);
    transaction.commit();
}

bool writeApplyOverridesImage(TovikApp& app, const QString& folder)
{
    NodeController* nodes = engineNodeController(*app.engine());
    const auto controller = Archive::ConstObjectPtr<Controller>::find(0);
    if (!nodes || !controller) {
        std::fprintf(stderr, "no controller for apply-overrides.png\n");
        return false;
    }
    const QString previousSerial = controller->serialNumber(0);
    // Two UIDs for each of the project's first fixtures, recorded against them as they are.
    std::vector<std::uint32_t> fixtures;
    std::vector<std::vector<std::uint64_t>> uids;
    for (Archive::ObjectIterator<Fixture> it; it.next() && fixtures.size() < 4;) {
        const std::uint64_t base = 0x2b1d00c00000ull + 2 * fixtures.size();
        fixtures.push_back(it.id());
        uids.push_back({base, base + 1});
    }
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = overridesShotSerial;
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.status.statusFlags |= 0x100000 | 0x10;
    identity.status.projectUuid = Archive::Database::uuid(Archive::Database::defaultId());
    identity.overrideDownload =
        OverrideArchive::packed(OverrideArchive::siteOverrides(fixtures, uids));
    SimulatedController simulated(identity);
    if (identity.overrideDownload->isEmpty() ||
        !simulated.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        std::fprintf(stderr, "the simulated controller does not serve apply-overrides.png\n");
        return false;
    }
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated.sessionPort())});
    const NodeKey key(7, overridesShotSerial);
    bool ok = screenshotTurnUntil([&] { return nodes->isConnected(key); }, 20000);
    if (ok) {
        setControllerSerial(overridesShotSerial);
        auto helper = std::make_unique<DownloadAndApplyOverridesHelper>(
            *app.engine(), overridesShotSerial, nullptr);
        helper->open();
        QCoreApplication::processEvents();
        QPushButton* download = helper->nextButton();
        ok = screenshotTurnUntil([&] { return download->isVisible() && download->isEnabled(); },
                                   10000);
        if (ok) {
            download->click();
            ok = screenshotTurnUntil(
                [&] {
                    return !helper->history().empty() &&
                           helper->history().back().id ==
                               DownloadAndApplyOverridesHelper::ApplyPage;
                },
                20000);
        }
        ok = ok &&
             writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/apply-overrides.png"));
        if (!ok)
            std::fprintf(stderr, "download and apply overrides: the helper stopped on page %d\n",
                         helper->history().empty() ? -1 : int(helper->history().back().id));
        helper->reject();
        helper.reset();
        setControllerSerial(previousSerial);
    } else {
        std::fprintf(stderr, "the simulated controller was not reached for apply-overrides.png\n");
    }
    nodes->setDirectAddresses({});
    QCoreApplication::processEvents();
    return ok;
}

} // namespace

bool writeControllerSettingsImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the controller settings images\n");
        return false;
    }
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = app.mainWindow();
    bool ok = writeGpioInputsImage(app, folder);
    ok = writeEthernetApiImage(app, folder) && ok;
    ok = writeApplyOverridesImage(app, folder) && ok;
    HelperWidget::defaultParent = previousParent;
    return ok;
}
