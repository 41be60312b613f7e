#include "app/run_application.h"

#include <exception>

int runApplication(const std::function<std::unique_ptr<QApplication>()>& create)
{
    std::unique_ptr<QApplication> application;
    try {
        application = create();
    } catch (const std::exception& error) {
        qWarning("Cannot start: %s", error.what());
        return 1;
    } catch (...) {
        qWarning("Cannot start.");
        return 1;
    }
    if (!application)
        return 1;
    const int exitCode = application->exec();
    application.reset();
    return exitCode;
}
