#include "touch_themes_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "touch/appengine/theme_library_model.h"
#include "touch/appengine/touch_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include <QIdentityProxyModel>
#include <QPixmap>
#include <QString>
#include <QTreeView>

#include <cstdio>

namespace {

// The name as the item's text and the preview as its picture, as a picker shows them.
class ThemePickerItems : public QIdentityProxyModel
{
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QIdentityProxyModel::data(index, ThemeLibraryModel::NameRole);
        if (role == Qt::DecorationRole)
            return QIdentityProxyModel::data(index, ThemeLibraryModel::PreviewRole);
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

bool writeTouchThemesImage(TovikApp& app, const QString& folder)
{
    ThemeLibraryModel* themes = engineThemeLibraryModel(*app.engine());
    if (!themes || themes->rowCount() == 0) {
        std::fprintf(stderr, "the theme list holds no theme for touch-themes.png\n");
        return false;
    }
    ThemePickerItems items;
    items.setSourceModel(themes);
    QTreeView view;
    view.setModel(&items);
    view.setHeaderHidden(true);
    view.setIconSize(QSize(120, 72));
    view.expandAll();
    view.resize(360, 300);
    return writeWindowImage(view, folder + QStringLiteral("/touch-themes.png"));
}
