#include "zelkor_core/scoped_connection.h"

#include <QObject>

#include <utility>

ScopedConnection::ScopedConnection(QMetaObject::Connection&& connection) noexcept
    : m_connection(std::move(connection))
{
}

ScopedConnection::ScopedConnection(ScopedConnection&& other) noexcept
    : m_connection(other.release())
{
}

ScopedConnection& ScopedConnection::operator=(const QMetaObject::Connection& connection)
{
    disconnectHeld();
    m_connection = connection;
    return *this;
}

ScopedConnection& ScopedConnection::operator=(QMetaObject::Connection&& connection)
{
    disconnectHeld();
    m_connection = std::move(connection);
    return *this;
}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other)
{
    if (this == &other)
        return *this;
    disconnectHeld();
    m_connection = other.release();
    return *this;
}

QMetaObject::Connection ScopedConnection::release()
{
    QMetaObject::Connection held = std::move(m_connection);
    m_connection = QMetaObject::Connection();
    return held;
}

void ScopedConnection::disconnectHeld()
{
    if (m_connection)
        QObject::disconnect(m_connection);
}
