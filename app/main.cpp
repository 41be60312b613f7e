// Application entry point. For now it starts the Qt application with its organisation and
// application names and an empty main window; project handling comes with the application object.
#include <QApplication>
#include <QCommandLineParser>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Veloran Controls"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("project"),
                                 QCoreApplication::translate("main", "Project file to open."));
    parser.process(app);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessaro"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
