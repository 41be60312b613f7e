// Raised when a stream's file was written by a newer format than its reader supports. Callers
// catch it apart from the other stream errors, to tell the user which version is needed.
#pragma once

#include <cstdint>
#include <stdexcept>

class version_exception : public std::runtime_error
{
public:
    version_exception(std::uint16_t newestVersion, std::uint16_t fileVersion)
        : std::runtime_error("File version too new"), newestVersion(newestVersion),
          fileVersion(fileVersion)
    {
    }

    std::uint16_t newestVersion; // the newest version the reader supports
    std::uint16_t fileVersion;   // the version found in the file
};
