// What the application base knows of a project that is about to be created: its UUID. The
// project layer derives richer initialisers (the choices of its new-project helper) from it.
#pragma once

#include <QUuid>

class ArchiveProjectInitialiser
{
public:
    explicit ArchiveProjectInitialiser(const QUuid& uuid = QUuid::createUuid()) : m_uuid(uuid) {}
    virtual ~ArchiveProjectInitialiser();

    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }

private:
    QUuid m_uuid;
};
