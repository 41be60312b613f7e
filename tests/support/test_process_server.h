// The process server of a test program (see test_process_protocol.h).
#pragma once

namespace TestProcess {

// Started with serverOption, the program becomes its own process server: it returns only in a
// forked test process, with argc and argv replaced by the request's and the environment, working
// folder, standard streams and affinity of the launcher that asked. Otherwise it returns at once.
void serveIfAsked(int& argc, char**& argv);

} // namespace TestProcess
