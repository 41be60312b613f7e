#include "suggestion_done_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "helpers/suggestion_library.h"
#include "helpers/suggestion_sort_model.h"
#include "widgets/home/home_widget.h"
#include "widgets/home/suggestions_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QString>
#include <QUndoStack>

#include <cstdio>
#include <memory>

namespace {

QAction* markAsDoneEntry(QMenu& menu)
{
    for (QAction* action : menu.actions())
        if (action->text() == QCoreApplication::translate("SuggestionsWidget", "Mark as done"))
            return action;
    return menu.actions().isEmpty() ? nullptr : menu.actions().last();
}

} // namespace

bool writeSuggestionDoneImage(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    TovikUndoManager* undo = app.engine() ? engineUndoManager(*app.engine()) : nullptr;
    auto* home = window ? window->findChild<HomeWidget*>() : nullptr;
    auto* tabs =
        window ? window->findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"))
               : nullptr;
    if (!app.isProjectOpen() || !undo || !home || !tabs || !home->suggestionsWidget()) {
        std::fprintf(stderr, "no project with a home page is open for suggestion-done.png\n");
        return false;
    }
    tabs->setCurrentWidget(home);
    QCoreApplication::processEvents();
    SuggestionsWidget& suggestions = *home->suggestionsWidget();
    const QAbstractItemModel& rows = *suggestions.model();
    QModelIndex open;
    for (int row = 0; row < rows.rowCount() && !open.isValid(); ++row)
        if (!rows.index(row, 0).data(SuggestionLibrary::DoneRole).toBool())
            open = rows.index(row, 0);
    std::unique_ptr<QMenu> menu = open.isValid() ? suggestions.createContextMenu(open) : nullptr;
    QAction* entry = menu ? markAsDoneEntry(*menu) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "no suggestion offers Mark as done for suggestion-done.png\n");
        return false;
    }
    const int steps = undo->projectStack().count();
    entry->trigger();
    QCoreApplication::processEvents();
    const bool marked = undo->projectStack().count() == steps + 1;
    const bool ok =
        marked && writeWindowImage(*window, folder + QStringLiteral("/suggestion-done.png"));
    if (marked)
        undo->projectStack().undo();
    QCoreApplication::processEvents();
    if (!marked)
        std::fprintf(stderr, "Mark as done pushed no step for suggestion-done.png\n");
    return ok;
}
