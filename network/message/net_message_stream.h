// Cuts controller messages out of a TCP byte stream. The session owns the received-byte counter
// and the receive buffer and calls the reader while its socket has bytes; a broken start, or a
// `length` below the header size or above 10000, is dropped and the magic searched again.
#pragma once

#include "network/message/net_message.h"

#include <QByteArray>

#include <optional>

class QIODevice;

namespace NetMessage {

// Reads at most the bytes now available and answers the complete message (pointing into
// buffer, valid until the next call) once its last byte has arrived, else nothing.
std::optional<Message> readStreamMessage(QIODevice* device, int& receivedCount, QByteArray& buffer);

} // namespace NetMessage
