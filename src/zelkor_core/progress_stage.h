// Scope guard of a progress stage: ends the innermost stage of its handler when it goes out of
// scope, so an operation closes the stage it opened on every exit path, exceptions included.
#pragma once

class ProgressHandler;

class ProgressStage
{
public:
    // A null handler makes the guard do nothing.
    explicit ProgressStage(ProgressHandler* handler) : m_handler(handler) {}
    ~ProgressStage();
    ProgressStage(const ProgressStage&) = delete;
    ProgressStage& operator=(const ProgressStage&) = delete;

    // Ends the stage now; the destructor then does nothing.
    void end();

private:
    ProgressHandler* m_handler;
};
