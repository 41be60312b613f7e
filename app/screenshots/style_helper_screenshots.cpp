#include "style_helper_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "widgets/gallery/style_helper.h"
#include "widgets/tovik_gui.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <utility>

bool writeStyleHelperImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.mainWindow()) {
        std::fprintf(stderr, "no main window for the widget gallery images\n");
        return false;
    }
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    TovikPreferences& preferences = app.engine()->preferences();
    const QVariant theme = preferences.value(TovikPreferences::Theme);
    const char* const names[] = {"menu",       "buttons",     "inputs",  "item-views", "bars",
                                 "containers", "walkthrough", "overlays"};
    bool ok = true;
    for (const auto& [name, suffix] : {std::pair{"dark", ""}, std::pair{"light", "-light"}}) {
        preferences.setValue(TovikPreferences::Theme, QString::fromLatin1(name));
        QApplication::processEvents();
        StyleHelper gallery(nullptr);
        gallery.open();
        for (int id = StyleHelper::MenuPage; id <= StyleHelper::OverlaysPage; ++id) {
            gallery.showPage(id);
            QApplication::processEvents();
            ok = writeWindowImage(frame, folder + QStringLiteral("/style-helper-") +
                                             QLatin1String(names[id]) + QLatin1String(suffix) +
                                             QStringLiteral(".png")) &&
                 ok;
        }
        gallery.reject();
        QApplication::processEvents();
    }
    preferences.setValue(TovikPreferences::Theme, theme);
    HelperWidget::defaultParent = previousParent;
    QApplication::processEvents();
    return ok;
}
