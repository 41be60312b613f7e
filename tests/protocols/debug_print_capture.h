// Collects what the debug print writes while it lives (from any thread) and restores the
// previous writer.
#pragma once

#include "zelkor_core/debug_print.h"

#include <mutex>
#include <string>
#include <vector>

class DebugPrintCapture
{
public:
    DebugPrintCapture()
    {
        std::lock_guard<std::mutex> lock(mutex());
        lines().clear();
        m_previous = setDebugPrintWriter(&collect);
    }
    ~DebugPrintCapture() { setDebugPrintWriter(m_previous); }
    DebugPrintCapture(const DebugPrintCapture&) = delete;
    DebugPrintCapture& operator=(const DebugPrintCapture&) = delete;

    std::vector<std::string> printed() const
    {
        std::lock_guard<std::mutex> lock(mutex());
        return lines();
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex());
        lines().clear();
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> instance;
        return instance;
    }
    static void collect(const char* text)
    {
        std::lock_guard<std::mutex> lock(mutex());
        lines().emplace_back(text);
    }

    DebugPrintWriter m_previous = nullptr;
};
