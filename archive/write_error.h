// Raised when a stream's file cannot be created or written. The text is the stream's own
// ("Unable to open file", "Error writing to file"); outOfSpace says that the write found no
// room on its disk (full, or the user's quota used up), so that the save can tell the user so.
#pragma once

#include <QFileDevice>

#include <cerrno>
#include <stdexcept>

class write_error : public std::runtime_error
{
public:
    write_error(const char* text, bool outOfSpace)
        : std::runtime_error(text), outOfSpace(outOfSpace)
    {
    }

    // Whether the file's last failure was for want of room. Qt reports a full disk as a resource
    // error, but a write that got part of its bytes out first, or a used-up quota, only as a write
    // error, with the reason left in errno; call it right after the failing operation.
    static bool foundNoRoom(const QFileDevice& file)
    {
        const int error = errno;
        return file.error() == QFileDevice::ResourceError ||
               (file.error() != QFileDevice::NoError && (error == ENOSPC || error == EDQUOT));
    }

    bool outOfSpace;
};
