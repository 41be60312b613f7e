#include "tag_model_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "models/item_model_engine_services.h"
#include "models/tag_set_simulation_proxy_model.h"

#include "commands/operations/tag_set_operations.h"

#include "appengine/tovik_app_engine.h"

#include "archive/edit_transaction.h"

#include <QCoreApplication>
#include <QString>
#include <QTreeView>

#include <cstdio>

bool writeTagModelImage(TovikApp& app, const QString& folder)
{
    TovikAppEngine& engine = *app.engine();
    TagSetSimulationProxyModel* tree = engineTagSetSimulationProxyModel(engine);
    if (!tree || !engine.hasActiveProject() || !engine.flavour()) {
        std::fprintf(stderr, "no project with a tag tree\n");
        return false;
    }
    {
        Archive::EditTransaction transaction(0);
        for (const TagSet::Type kind :
             {TagSet::Type::Season, TagSet::Type::Emergency, TagSet::Type::Custom})
            TovikOperations::createTagSet(kind, *engine.flavour());
        transaction.commit();
    }
    QCoreApplication::processEvents();
    QTreeView view;
    view.setModel(tree);
    view.setHeaderHidden(true);
    view.expandAll();
    view.resize(320, 300);
    return writeWindowImage(view, folder + QStringLiteral("/tag-model.png"));
}
