#include "user_database_screenshot.h"
#include "screenshot_waits.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_controller_helper.h"
#include "helpers/user_database_page.h"

#include "models/node_user_database_model.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "widgets/object_view_widget.h"
#include "widgets/tovik_gui.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

const QString userShotSerial = QStringLiteral("4731");

bool userShotImage(TovikApp& app, const QString& folder)
{
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    auto helper =
        std::make_unique<ConfigureControllerHelper>(*app.engine(), userShotSerial, nullptr);
    helper->open();
    QCoreApplication::processEvents();
    const auto current = [&helper] {
        return helper->history().empty() ? -1 : helper->history().back().id;
    };
    bool ok = screenshotTurnUntil([&] { return current() == ConfigureControllerHelper::MenuPage; },
                                20000) &&
              helper->showPage(ConfigureControllerHelper::UserDatabasePage);
    auto* page =
        static_cast<UserDatabasePage*>(helper->page(ConfigureControllerHelper::UserDatabasePage));
    ok = ok && screenshotTurnUntil([&] { return page->users()->rowCount() == 3; }, 20000);
    if (ok) {
        // The operator selected, so that Edit and Delete show enabled.
        QAbstractItemView* view = page->view()->view();
        view->selectionModel()->select(page->users()->index(1, 0),
                                       QItemSelectionModel::ClearAndSelect);
        ok = writeWindowImage(frame, folder + QStringLiteral("/user-database.png"));
    } else {
        std::fprintf(stderr, "configure controller: the user list was not reached (page %d)\n",
                     current());
    }
    helper->reject();
    helper.reset();
    HelperWidget::defaultParent = previousParent;
    QCoreApplication::processEvents();
    return ok;
}

} // namespace

bool writeUserDatabaseImage(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    NodeController* nodes = engine ? engineNodeController(*engine) : nullptr;
    if (!app.mainWindow() || !nodes) {
        std::fprintf(stderr, "no main window or node controller for user-database.png\n");
        return false;
    }
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = userShotSerial;
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.rights = 0;
    identity.salt = screenshotRandomBytes(30);
    identity.guestRights = 0x1;
    const QString password = QString::fromLatin1(screenshotRandomBytes(12).toHex());
    identity.accounts.push_back({QStringLiteral("admin"), password, 0x7});
    identity.accounts.push_back({QStringLiteral("operator"), password, 0x3});
    identity.accounts.push_back({QStringLiteral("viewer"), password, 0x1});
    SimulatedController controller(identity);
    if (!controller.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        std::fprintf(stderr, "the simulated controller does not listen for user-database.png\n");
        return false;
    }
    const QByteArray salt = identity.salt;
    nodes->setLoginSaltSource([salt] { return salt; });
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(controller.sessionPort())});
    const NodeKey key(7, userShotSerial);
    bool ok = screenshotTurnUntil([&] { return nodes->isConnected(key); }, 20000) &&
              nodes->login(key, QStringLiteral("admin"), password) == 4;
    if (!ok)
        std::fprintf(stderr, "the simulated controller was not reached for user-database.png\n");
    ok = ok && userShotImage(app, folder);
    nodes->logout(key);
    nodes->setDirectAddresses({});
    return ok;
}
