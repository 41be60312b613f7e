// SocketData: the state that all copies of one socket handle share, the system descriptor (-1
// when there is none). Dropping the last handle does not close the descriptor; only
// Socket::close does.
#pragma once

class SocketData
{
public:
    SocketData() = default;
    explicit SocketData(int descriptor) : descriptor(descriptor) {}
    SocketData(const SocketData&) = delete;
    SocketData& operator=(const SocketData&) = delete;

    int descriptor = -1;
};
