#include "widgets/theme_resources.h"

#include <QtGlobal>

// Resource initialisers live in the global namespace.
static void initThemeResourceBundles()
{
    Q_INIT_RESOURCE(tovik_theme);
    Q_INIT_RESOURCE(tovik_fonts);
    Q_INIT_RESOURCE(pendax_images);
}

void registerThemeResources()
{
    static const bool registered = (initThemeResourceBundles(), true);
    Q_UNUSED(registered);
}
