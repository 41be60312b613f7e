// LiveOutputNodeWatch: the live output manager's view of the project's controller as the
// controller connection watches it: whether it is on the local network and usable, its two
// status flags, the project it runs and whether the user is logged in to it. The controller
// connection's node watcher implements it. Main thread only.
#pragma once

#include "model/node_key.h"

#include <QObject>
#include <QUuid>

class LiveOutputNodeWatch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~LiveOutputNodeWatch() override;

    // The node followed from now on.
    virtual void setWatchedKey(const NodeKey& key) = 0;
    virtual bool isLocal() const = 0;
    virtual bool isUsable() const = 0;
    // Both of the node's two status flags are set.
    virtual bool hasBothStatusFlags() const = 0;
    // The project the node runs; null when unknown.
    virtual QUuid projectUuid() const = 0;
    virtual bool isAuthenticated() const = 0;

signals:
    void nodeChanged();
};
