// ActionTextHook: the one process-wide function that gives an engine action its text and its
// tool tip (the text, the action's shortcut and a description). The style installs its rich
// form; until then the action gets the text and the description as a plain tool tip.
#pragma once

#include <QString>

#include <functional>

class QAction;

namespace ActionTextHook {

using Function =
    std::function<void(QAction* action, const QString& text, const QString& description)>;

// Replaces the installed function; an empty one uninstalls it.
void install(Function function);
// Sets the text (and the icon text when the text ends with "..."), then the tool tip through
// the installed function, or plainly when none is installed.
void apply(QAction* action, const QString& text, const QString& description);

} // namespace ActionTextHook
