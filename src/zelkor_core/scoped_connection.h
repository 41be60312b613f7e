// Holds one Qt connection and disconnects it when another connection is assigned over it, so a
// holder that is re-pointed never leaves the old connection behind. Moving leaves the source
// empty; release hands the connection out without disconnecting it. Destroying the holder
// leaves the connection in place (the connected objects' lifetimes end it).
#pragma once

#include <QMetaObject>

class ScopedConnection
{
public:
    ScopedConnection() = default;
    ScopedConnection(const QMetaObject::Connection& connection) : m_connection(connection) {}
    ScopedConnection(QMetaObject::Connection&& connection) noexcept;
    ScopedConnection(ScopedConnection&& other) noexcept;
    ScopedConnection(const ScopedConnection&) = delete;

    ScopedConnection& operator=(const QMetaObject::Connection& connection);
    ScopedConnection& operator=(QMetaObject::Connection&& connection);
    ScopedConnection& operator=(ScopedConnection&& other);
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    // Hands out the held connection and keeps an empty one; nothing is disconnected.
    QMetaObject::Connection release();
    const QMetaObject::Connection& connection() const { return m_connection; }
    bool isConnected() const { return bool(m_connection); }

private:
    void disconnectHeld();

    QMetaObject::Connection m_connection;
};
