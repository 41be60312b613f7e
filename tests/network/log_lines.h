// The lines of the categorised log written while it lives.
#pragma once

#include "zelkor_core/logging.h"

#include <string>
#include <vector>

class LogLines
{
public:
    LogLines() { addLogSink(&collect, this); }
    ~LogLines() { removeLogSink(&collect, this); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool contains(const std::string& text) const
    {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    static void collect(unsigned, long, const char* text, void* context)
    {
        static_cast<LogLines*>(context)->lines.emplace_back(text);
    }
};
