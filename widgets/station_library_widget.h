// The station library on the devices page of the painter panel: the catalogue's station models
// as tiles by name, each arming the engine's station painter by a click or a drag.
#pragma once

#include <QWidget>

class StationLibraryDelegate;
class StationLibraryModel;
class StationLibraryProxyModel;
class StationLibraryView;
class TovikAppEngine;

class StationLibraryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StationLibraryWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~StationLibraryWidget() override;

    void scrollToTop();
    StationLibraryView* view() const { return m_view; }

private:
    TovikAppEngine& m_engine;
    StationLibraryModel* m_model = nullptr;
    StationLibraryProxyModel* m_proxy = nullptr;
    StationLibraryView* m_view = nullptr;
    StationLibraryDelegate* m_delegate = nullptr;
};
