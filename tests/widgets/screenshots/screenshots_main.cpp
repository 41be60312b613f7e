// Renders the standard widget form, the card sheet, the styled widget sheet, the flow layout
// page, the list sheet, the landing page, the overlay sheet, the colour pickers, the
// second-style sheet, the properties panel, the context panel, the state tool bar, the rebuild
// indicator, the painter panel's pages and its fixture library in the dark and the light theme
// into PNG files (<theme>_widgets.png, <theme>_cards.png, <theme>_styled_widgets.png,
// <theme>_list_cards.png, <theme>_flow.png, <theme>_lists.png, <theme>_landing.png,
// <theme>_overlays.png, <theme>_colour_pickers.png, <theme>_pendax.png, <theme>_properties.png,
// <theme>_context_panel.png, <theme>_state_tool_bar.png, <theme>_rebuild_indicator.png,
// <theme>_painter.png, <theme>_fixture_library.png), and the canvas kit once (canvas_lines.png,
// canvas_dots.png, canvas_band.png) in the folder given as the first argument
// (out/screenshots by default). Runs with a real display (Xvfb); the settings it touches live in
// a temporary folder, and the engines it makes reach the network on loopback only.
#include "card_sheet.h"
#include "colour_picker_sheet.h"
#include "flow_layout_page.h"
#include "landing_page.h"
#include "list_item_cards_sheet.h"
#include "list_sheet.h"
#include "main_window_panels.h"
#include "overlay_sheet.h"
#include "painter_panel_sheet.h"
#include "pendax_style_sheet.h"
#include "plan_canvas_sheet.h"
#include "properties_panel_sheet.h"
#include "standard_widget_form.h"
#include "styled_widget_sheet.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "widgets/tovik_app_theme.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

bool renderPage(QWidget* page, const QString& path)
{
    std::unique_ptr<QWidget> owner(page);
    page->setAttribute(Qt::WA_DontShowOnScreen, false);
    page->show();
    if (!QTest::qWaitForWindowExposed(page))
        return false;
    QApplication::processEvents();
    const bool saved = page->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings;
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("TESSARO_NETWORK_SCOPE", "loopback");

    QApplication app(argc, argv);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("out/screenshots");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }

    TovikPreferences preferences;
    preferences.setValue(TovikPreferences::Theme, QStringLiteral("dark"));
    TovikAppTheme theme(&preferences);
    const std::unique_ptr<TovikAppEngine> engine = createPanelEngine();

    bool ok = true;
    for (const QString name : {QStringLiteral("dark"), QStringLiteral("light")}) {
        preferences.setValue(TovikPreferences::Theme, name);
        ok = renderPage(createOverlaySheet(), folder + "/" + name + "_overlays.png") && ok;
        ok = renderPage(createStandardWidgetForm(), folder + "/" + name + "_widgets.png") && ok;
        ok = renderPage(createCardSheet(), folder + "/" + name + "_cards.png") && ok;
        ok = renderPage(createListItemCardsSheet(), folder + "/" + name + "_list_cards.png") && ok;
        ok = renderPage(createStyledWidgetSheet(), folder + "/" + name + "_styled_widgets.png") &&
             ok;
        ok = renderPage(createFlowLayoutPage(), folder + "/" + name + "_flow.png") && ok;
        ok = renderPage(createListSheet(), folder + "/" + name + "_lists.png") && ok;
        ok = renderPage(createLandingPage(), folder + "/" + name + "_landing.png") && ok;
        ok = renderPage(createColourPickerSheet(), folder + "/" + name + "_colour_pickers.png") &&
             ok;
        ok = renderPage(createPendaxStyleSheet(), folder + "/" + name + "_pendax.png") && ok;
        ok =
            renderPage(createPropertiesPanelSheet(), folder + "/" + name + "_properties.png") && ok;
        ok = renderPage(createContextPanelPage(*engine),
                        folder + "/" + name + "_context_panel.png") &&
             ok;
        ok = renderPage(createStateToolBarPage(*engine),
                        folder + "/" + name + "_state_tool_bar.png") &&
             ok;
        ok = renderPage(createRebuildIndicatorPage(),
                        folder + "/" + name + "_rebuild_indicator.png") &&
             ok;
        ok = renderPage(createPainterPanelSheet(false), folder + "/" + name + "_painter.png") && ok;
        ok = renderPage(createPainterPanelSheet(true),
                        folder + "/" + name + "_fixture_library.png") &&
             ok;
    }
    ok = renderPlanCanvasPages(folder) && ok;
    return ok ? 0 : 1;
}
