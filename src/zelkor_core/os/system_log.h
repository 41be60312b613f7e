// The operating system's log behind the debug print: syslog(3) when a system log daemon
// listens on /dev/log, standard error otherwise (containers, minimal installs), so that every
// call still yields one line somewhere. Safe to call from any thread; takes no lock of ours.
#pragma once

// Writes `text` as one record. On standard error a missing final newline is supplied so that
// calls never run together; the syslog record is the text as given.
void writeSystemLog(const char* text);

// True when the records go to syslog, false when they go to standard error. Decided once,
// on first use.
bool systemLogUsesSyslog();
