// Test helper: redirects the debug print into a list of texts for the lifetime of the object.
#pragma once

#include "zelkor_core/debug_print.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// A debug-print writer that sends every text to stderr (for death tests, whose child prints there).
inline void printToStderr(const char* text)
{
    std::fputs(text, stderr);
}

class PrintCapture
{
public:
    PrintCapture()
    {
        clear();
        m_previous = setDebugPrintWriter(&PrintCapture::write);
    }
    ~PrintCapture() { setDebugPrintWriter(m_previous); }

    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;

    static std::vector<std::string> texts()
    {
        std::lock_guard<std::mutex> guard(mutex());
        return store();
    }
    static void clear()
    {
        std::lock_guard<std::mutex> guard(mutex());
        store().clear();
    }

private:
    static void write(const char* text)
    {
        std::lock_guard<std::mutex> guard(mutex());
        store().emplace_back(text);
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& store()
    {
        static std::vector<std::string> s;
        return s;
    }

    DebugPrintWriter m_previous = nullptr;
};
