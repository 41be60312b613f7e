#include "widgets/station_library_widget.h"

#include "widgets/station_library_delegate.h"
#include "widgets/station_library_proxy_model.h"
#include "widgets/station_library_view.h"

#include "appengine/station_library_model.h"
#include "appengine/tovik_app_engine.h"

#include <QVBoxLayout>

StationLibraryWidget::StationLibraryWidget(TovikAppEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine)
{
    m_model = new StationLibraryModel(engine.stationLibrary(), this);
    m_proxy = new StationLibraryProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_view = new StationLibraryView(engine, this);
    m_delegate = new StationLibraryDelegate(m_view->painter(), m_view);
    m_view->setItemDelegate(m_delegate);
    m_view->setModel(m_proxy);
    // The tiles take the page's width, as the device tiles under them do, so that the kind of
    // device beside each name has room.
    m_view->setSizePolicy(QSizePolicy::Expanding, m_view->sizePolicy().verticalPolicy());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

StationLibraryWidget::~StationLibraryWidget() = default;

void StationLibraryWidget::scrollToTop()
{
    m_view->scrollToTop();
}
