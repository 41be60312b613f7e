#include "browser/browser_panels.h"

#include "browser/browser.h"

#include "widgets/panel_factories.h"

void registerBrowserPanels()
{
    installPanelFactory(PanelSlot::Browser, [](TovikAppEngine& engine, QWidget* parent) {
        auto* browser = new Browser(engine, parent);
        browser->setObjectName(QStringLiteral("browser"));
        return static_cast<QWidget*>(browser);
    });
}
