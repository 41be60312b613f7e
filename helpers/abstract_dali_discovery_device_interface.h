// What the DALI discovery wizard needs of the DALI hardware: whether the controller that carries
// the interface is ready, the interface's name for progress texts, the blocking discovery,
// addressing, readdressing and clash runs under a progress handler, the move of one ballast, the
// ballasts found, and the highlight buffer and highlighter that light chosen ballasts. Main
// thread only.
#pragma once

#include <QObject>
#include <QString>

class ChannelHighlightBuffer;
class DaliBallastHighlighter;
class DaliBallastModel;
class NodeWatcher;
class ProgressHandler;

class AbstractDaliDiscoveryDeviceInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual NodeWatcher* nodeWatcher() = 0;
    virtual QString interfaceName() const = 0;
    virtual bool isAuthenticated() const = 0;
    virtual bool isDeviceReady() const = 0;
    // A `DaliControllerOnlineState` value.
    virtual int controllerState() const = 0;
    virtual void discover(ProgressHandler& progress) = 0;
    // Short addresses 0 to 63.
    virtual void moveBallast(uint from, uint to) = 0;
    virtual void resolveClash(uint address, ProgressHandler& progress) = 0;
    virtual void addressBallasts(ProgressHandler& progress) = 0;
    virtual void readdressAllBallasts(ProgressHandler& progress) = 0;
    virtual DaliBallastModel* ballastModel() = 0;
    virtual ChannelHighlightBuffer* highlightBuffer() = 0;
    virtual DaliBallastHighlighter* highlighter() = 0;

signals:
    void deviceReadyChanged(bool deviceReady);
};
