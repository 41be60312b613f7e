#include "appengine/theme_icon_hook.h"

namespace {

ThemeIconHook::Function& installedThemeIconFunction()
{
    static ThemeIconHook::Function function;
    return function;
}

} // namespace

void ThemeIconHook::install(Function function)
{
    installedThemeIconFunction() = std::move(function);
}

QIcon ThemeIconHook::icon(const QString& name, const Variants& variants)
{
    const Function& function = installedThemeIconFunction();
    return function ? function(name, variants) : QIcon();
}
