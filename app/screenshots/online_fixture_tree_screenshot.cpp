#include "online_fixture_tree_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "models/online_fixture_library_model.h"

#include "appengine/tovik_app_engine.h"

#include "fixture_library/online_fixture_library.h"

#include <QDir>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {

// Writes the index the online library opens from its root folder.
bool writeIndex(const QString& root)
{
    const QString folder = root + QStringLiteral("/fixtures");
    if (!QDir().mkpath(folder))
        return false;
    bool ok = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                          QStringLiteral("screenshot index"));
        database.setDatabaseName(folder + QStringLiteral("/fixture_index.sqlite"));
        if (database.open()) {
            QSqlQuery query(database);
            ok = query.exec(QStringLiteral(
                "CREATE TABLE fixtures (manuId INTEGER, modelId INTEGER, modeId INTEGER, "
                "name TEXT, filename TEXT, revision INTEGER, generatorRev INTEGER, class TEXT, "
                "modeName TEXT)"));
            for (const char* row : {"0, 5, 0, 'Dimmer', 'dimmer.txt', 2, 1, 'conventional', ''",
                                    "0, 13, 0, 'RGB', 'rgb.txt', 2, 1, 'led', ''",
                                    "7, 2, 0, 'Par 3ch', 'par_3ch.txt', 1, 1, 'led', '3ch'",
                                    "7, 2, 1, 'Par 5ch', 'par_5ch.txt', 1, 1, 'led', '5ch'",
                                    "7, 2, 2, 'Par 7ch', 'par_7ch.txt', 1, 1, 'led', '7ch'",
                                    "7, 3, 0, 'Wash Bar', 'wash_bar.txt', 1, 1, 'wash', ''"})
                ok = query.exec(QStringLiteral("INSERT INTO fixtures VALUES (%1)")
                                    .arg(QLatin1String(row))) &&
                     ok;
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("screenshot index"));
    return ok;
}

} // namespace

bool writeOnlineFixtureTreeImage(TovikApp& app, const QString& folder)
{
    QTemporaryDir root;
    if (!root.isValid() || !writeIndex(root.path())) {
        std::fprintf(stderr, "cannot write the online index for the picture\n");
        return false;
    }
    OnlineFixtureLibrary online(QString(), QString(), QString(), root.path());
    OnlineFixtureLibraryModel model(app.engine()->fixtureLibrary(), online);
    QTreeView view;
    view.setModel(&model);
    view.expandAll();
    // One mode of the Par checked: its group and manufacturer read partial.
    const QModelIndex manufacturer = model.index(1, 0);
    model.setData(model.index(1, 0, model.index(0, 0, manufacturer)), Qt::Checked,
                  Qt::CheckStateRole);
    view.header()->resizeSection(0, 260);
    view.header()->resizeSection(1, 140);
    view.resize(640, 360);
    return writeWindowImage(view, folder + QStringLiteral("/online-fixture-tree.png"));
}
