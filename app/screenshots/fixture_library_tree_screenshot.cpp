#include "fixture_library_tree_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "models/fixture_library_sort_filter_model.h"

#include "appengine/tovik_app_engine.h"

#include "fixture_library/fixture_library.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QString>
#include <QTreeView>

#include <cstdio>

bool writeFixtureLibraryTreeImage(TovikApp& app, const QString& folder)
{
    FixtureLibraryModelInterface* tree = app.engine()->fixtureLibrary().libraryModel();
    if (!tree || !tree->itemModel()) {
        std::fprintf(stderr, "the fixture library has no tree model\n");
        return false;
    }
    FixtureLibrarySortFilterModel proxy(tree->itemModel());
    proxy.setFilterFixedString(QStringLiteral("rgb"));
    QTreeView view;
    view.setModel(&proxy);
    view.setHeaderHidden(true);
    view.expandAll();
    view.resize(420, 560);
    return writeWindowImage(view, folder + QStringLiteral("/fixture-library-tree.png"));
}
