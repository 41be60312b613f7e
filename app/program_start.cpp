#include "app/program_start.h"

#include <QCoreApplication>
#include <QQuickStyle>

// The translations under ":/i18n"; outside any namespace, as Q_INIT_RESOURCE asks.
static void registerTranslationResources()
{
    Q_INIT_RESOURCE(tovik_translations);
}

void prepareProgramStart()
{
    registerTranslationResources();
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}
