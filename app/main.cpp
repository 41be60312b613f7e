// Application entry point: prepares the start (resources, style, scaling), installs the services
// the program provides around its application object, creates the application object (which
// reads the command line and, in its first event-loop turn, creates the engine and opens the
// project named there) and runs the event loop.
#include "app/program_services.h"
#include "app/program_start.h"
#include "app/run_application.h"
#include "app/tovik_app.h"

#include <memory>

int main(int argc, char* argv[])
{
    prepareProgramStart();
    const ProgramServices services;
    return runApplication([&argc, argv]() -> std::unique_ptr<QApplication> {
        return std::make_unique<TovikApp>(argc, argv);
    });
}
