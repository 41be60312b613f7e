// The device library of the painter's Devices page: two rows, the MUV D4 and the MUV G4; a
// click, or Return, Enter or Space on the current row, adds a remote device of that type to the
// project as one undo step ("Create %1"). The main window builds it through the remote-device
// library's panel slot.
#pragma once

#include "zelkor_widgets/proxy_widget.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

class QStandardItemModel;
class TovikAppEngine;

class RemoteDeviceLibraryWidget : public ProxyWidget<ShrinkWrappedListView>
{
public:
    explicit RemoteDeviceLibraryWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~RemoteDeviceLibraryWidget() override;

    QStandardItemModel* model() const { return m_model; }

protected:
    // Return, Enter and Space on the list's current row act as a click on it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onClicked(const QModelIndex& index);

    TovikAppEngine& m_engine;
    QStandardItemModel* m_model;
};
