// The strip of device cards of the Network tab: a left-to-right list over the network model.
// Hovering a remote device card highlights that device's station on the plan (nothing for a
// device without station); leaving the cards clears it. A right click opens the controller's
// or the device's context menu; the empty area opens none.
#pragma once

#include <QListView>

class TovikAppEngine;

class NetworkItemView : public QListView
{
    Q_OBJECT
public:
    explicit NetworkItemView(TovikAppEngine& engine, QWidget* parent = nullptr);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void onEntered(const QModelIndex& index) const;
    void onViewportEntered() const;
    void onContextMenuRequested(const QPoint& pos) const;

    TovikAppEngine& m_engine;
};
