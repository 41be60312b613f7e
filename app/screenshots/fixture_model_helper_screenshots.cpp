#include "fixture_model_helper_screenshots.h"
#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/fixture_library/fixture_model_helper.h"
#include "helpers/fixture_library/fixture_model_helper_module.h"
#include "helpers/fixture_library/online_fixture_models_page.h"
#include "helpers/fixture_library/search_fixture_models_widget.h"
#include "helpers/fixture_library/select_fixture_models_page.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_segmented_control.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "zelkor_widgets/input/search_field.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QString>
#include <QTreeView>

#include <cstdio>
#include <memory>

namespace {

bool writeTextFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(text) == text.size();
}

bool writeOnlineIndex(const QString& fixtures)
{
    if (!writeTextFile(fixtures + QStringLiteral("/manufacturers.txt"), "Acme Lighting = 7\n"))
        return false;
    const QString connection = QStringLiteral("helper screenshot index");
    bool ok = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(fixtures + QStringLiteral("/fixture_index.sqlite"));
        if (database.open()) {
            QSqlQuery query(database);
            ok = query.exec(QStringLiteral(
                "CREATE TABLE fixtures (manuId INTEGER, modelId INTEGER, modeId INTEGER, "
                "name TEXT, filename TEXT, revision INTEGER, generatorRev INTEGER, class TEXT, "
                "modeName TEXT)"));
            for (const char* row : {"7, 2, 0, 'Par 3ch', 'par_3ch.txt', 1, 1, 'led', '3ch'",
                                    "7, 2, 1, 'Par 5ch', 'par_5ch.txt', 1, 1, 'led', '5ch'",
                                    "7, 3, 0, 'Wash Bar', 'wash_bar.txt', 1, 1, 'wash', ''",
                                    "7, 4, 0, 'Pixel Strip', 'strip.txt', 1, 1, 'led', ''",
                                    "7, 5, 0, 'Beam Spot', 'beam_spot.txt', 1, 1, 'spot', ''"})
                ok = query.exec(QStringLiteral("INSERT INTO fixtures VALUES (%1)")
                                    .arg(QLatin1String(row))) &&
                     ok;
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

bool writePages(FixtureModelHelper& helper, QWidget& frame, const QString& folder,
                const QString& suffix)
{
    SelectFixtureModelsPage& page = *helper.module()->selectPage();
    const auto write = [&](const char* name) {
        QApplication::processEvents();
        return writeWindowImage(frame, folder + QStringLiteral("/fixture-library-helper-") +
                                           QLatin1String(name) + suffix + QStringLiteral(".png"));
    };
    page.segments()->clickSegment(0);
    bool ok = write("selected");
    page.segments()->clickSegment(1);
    ok = write("generic") && ok;
    page.segments()->clickSegment(2);
    page.searchWidget()->searchField()->setText(QStringLiteral("no such fixture type"));
    ok = write("search-online-lit") && ok;

    // "Search online" with an empty search: the whole online tree, one type checked.
    page.searchWidget()->searchField()->clear();
    emit page.requestOnlineSearch(QString());
    OnlineFixtureModelsPage& online = *helper.module()->onlinePage();
    if (helper.getCurrentPage() != &online) {
        std::fprintf(stderr, "fixture library helper: the online page was not shown\n");
        return false;
    }
    QTreeView* tree = online.tree();
    tree->expandAll();
    QAbstractItemModel* model = tree->model();
    if (model->rowCount() > 0 && model->rowCount(model->index(0, 0)) > 0)
        model->setData(model->index(model->rowCount(model->index(0, 0)) - 1, 0, model->index(0, 0)),
                       Qt::Checked, Qt::CheckStateRole);
    ok = write("online") && ok;
    helper.cancelButton()->click();

    if (helper.module()->showErrorsAction()->isVisible()) {
        helper.module()->showErrorsAction()->trigger();
        ok = write("errors") && ok;
        helper.backButton()->click();
    }
    return ok;
}

} // namespace

bool prepareFixtureModelHelperFiles()
{
    // The names the application gives itself, so that the folders are the ones it will use.
    QCoreApplication::setOrganizationName(QStringLiteral("Veloran Controls"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                              QStringLiteral("/downloads/fixtures");
    const QString user = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                         QStringLiteral("/Veloran Controls/Tessaro/Fixtures");
    return writeOnlineIndex(downloads) &&
           writeTextFile(user + QStringLiteral("/broken_par.txt"),
                         "fixture = Broken Par\nmanuid = 100\nthis line means nothing\n");
}

bool writeFixtureModelHelperImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the fixture library helper images\n");
        return false;
    }
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    TovikPreferences& preferences = app.engine()->preferences();
    const QVariant theme = preferences.value(TovikPreferences::Theme);
    bool ok = true;
    for (const auto& [name, suffix] : {std::pair{"dark", ""}, std::pair{"light", "-light"}}) {
        preferences.setValue(TovikPreferences::Theme, QString::fromLatin1(name));
        QApplication::processEvents();
        auto helper = std::make_unique<FixtureModelHelper>(*app.engine(), nullptr);
        helper->open();
        ok = writePages(*helper, frame, folder, QString::fromLatin1(suffix)) && ok;
        helper->reject();
        helper.reset();
        QApplication::processEvents();
    }
    preferences.setValue(TovikPreferences::Theme, theme);
    HelperWidget::defaultParent = previousParent;
    QApplication::processEvents();
    return ok;
}
