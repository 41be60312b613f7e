// Application entry point: registers the built-in resource bundles, installs the services the
// program provides around its application object, creates the application object (which reads
// the command line and, in its first event-loop turn, creates the engine and opens the project
// named there) and runs the event loop.
#include "app/program_services.h"
#include "app/run_application.h"
#include "app/tovik_app.h"

#include <QQuickStyle>
#include <QtGlobal>

#include <memory>

// The translations under ":/i18n"; outside any namespace, as Q_INIT_RESOURCE asks.
static void registerTranslationResources()
{
    Q_INIT_RESOURCE(tovik_translations);
}

int main(int argc, char* argv[])
{
    registerTranslationResources();
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    const ProgramServices services;
    return runApplication([&argc, argv]() -> std::unique_ptr<QApplication> {
        return std::make_unique<TovikApp>(argc, argv);
    });
}
