// ThemeIconHook: the one process-wide function through which the engine's actions get their
// themed icons. The style installs it once its theme exists; until then every icon is empty.
#pragma once

#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace ThemeIconHook {

// The file variants of an icon, by mode and state.
using Variants = QList<QPair<QIcon::Mode, QIcon::State>>;
using Function = std::function<QIcon(const QString& name, const Variants& variants)>;

// Replaces the installed function; an empty one uninstalls it.
void install(Function function);
// The installed function's icon, or an empty icon when none is installed.
QIcon icon(const QString& name, const Variants& variants = {{QIcon::Normal, QIcon::Off}});

} // namespace ThemeIconHook
