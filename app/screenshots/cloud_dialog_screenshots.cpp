#include "cloud_dialog_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/cloud/add_to_cloud_site_helper.h"
#include "helpers/cloud/cloud_connection_configurator.h"
#include "helpers/cloud/cloud_connection_helper_module.h"
#include "helpers/cloud/cloud_connection_pages.h"
#include "helpers/cloud/configure_cloud_helper.h"
#include "helpers/helper_login_widget.h"

#include "models/cloud_site_model.h"
#include "widgets/cloud_two_factor_authentication_widget.h"
#include "widgets/tovik_gui.h"

#include "appengine/theme_icon_hook.h"
#include "appengine/tovik_app_engine.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QString>

#include <cstdio>

namespace {

bool writeConfigureImages(TovikApp& app, const QString& folder)
{
    ConfigureCloudHelper helper(*app.engine(), nullptr);
    helper.open();
    QApplication::processEvents();
    CloudConnectionHelperModule& module = *helper.module();
    TovikGui& window = *app.mainWindow();
    bool ok = writeWindowImage(window, folder + QStringLiteral("/cloud-summary.png"));

    // "Connect to a Remote Site" as a person starts it, so that each page shows the buttons of
    // that run; nothing is sent before the login.
    CloudConnectionConfigurator& configurator = module.configurator();
    configurator.connectAction()->trigger();
    QApplication::processEvents();
    const QString origin = QStringLiteral("web.veloran-cloud.example");
    module.portalPage()->domainEdit()->setText(origin);
    QApplication::processEvents();
    ok = helper.getCurrentPage() == module.portalPage() && ok;
    ok = writeWindowImage(window, folder + QStringLiteral("/cloud-portal.png")) && ok;

    configurator.selectPortal(origin);
    QApplication::processEvents();
    ok = helper.getCurrentPage() == module.loginPage() && ok;
    module.loginPage()->loginWidget()->usernameEdit()->setText(QStringLiteral("person@example"));
    QApplication::processEvents();
    ok = writeWindowImage(window, folder + QStringLiteral("/cloud-login.png")) && ok;
    // The code entry as the page shows it once the portal asks for a code.
    module.loginPage()->stack()->setCurrentWidget(module.loginPage()->codeWidget());
    QApplication::processEvents();
    ok = writeWindowImage(window, folder + QStringLiteral("/cloud-code.png")) && ok;

    module.showPage(CloudConnectionHelperModule::SitePage);
    CloudSiteModel* sites = configurator.siteModel();
    sites->setSites({{QStringLiteral("s1"), QStringLiteral("Main building")},
                     {QStringLiteral("s2"), QStringLiteral("Annex")},
                     {QStringLiteral("s3"), QStringLiteral("Garden pavilion")}});
    sites->setCurrentSite(QStringLiteral("s2"));
    QApplication::processEvents();
    ok = writeWindowImage(window, folder + QStringLiteral("/cloud-site.png")) && ok;
    helper.reject();
    QApplication::processEvents();
    return ok;
}

bool writeAddToSiteImage(TovikApp& app, const QString& folder)
{
    const auto controller = Archive::ConstObjectPtr<Controller>::find(0);
    const QString serial = controller ? controller->serialNumber(0) : QString();
    AddToCloudSiteHelper helper(*app.engine(), NodeKey(7, serial), nullptr);
    helper.open();
    QApplication::processEvents();
    const bool ok =
        writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/add-to-site.png"));
    helper.reject();
    QApplication::processEvents();
    return ok;
}

bool writeIconSheet(const QString& folder)
{
    const char* names[] = {"cloud_connected", "cloud_not_authenticated", "cloud_not_configured"};
    constexpr int size = 64;
    constexpr int gap = 16;
    QImage sheet(gap + 3 * (size + gap), size + 2 * gap, QImage::Format_ARGB32);
    sheet.fill(QApplication::palette().window().color());
    QPainter painter(&sheet);
    bool drawn = true;
    for (int at = 0; at < 3; ++at) {
        const QIcon icon = ThemeIconHook::icon(QString::fromLatin1(names[at]));
        drawn = drawn && !icon.isNull();
        icon.paint(&painter, gap + at * (size + gap), gap, size, size);
    }
    painter.end();
    const QString path = folder + QStringLiteral("/cloud-icons.png");
    const bool saved = drawn && sheet.save(path, "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

bool writeCloudDialogImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the remote-site dialog images\n");
        return false;
    }
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = app.mainWindow();
    bool ok = writeConfigureImages(app, folder);
    ok = writeAddToSiteImage(app, folder) && ok;
    ok = writeIconSheet(folder) && ok;
    HelperWidget::defaultParent = previousParent;
    return ok;
}
