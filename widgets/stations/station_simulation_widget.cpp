#include "widgets/stations/station_simulation_widget.h"

#include "widgets/stations/device_simulation_view.h"
#include "widgets/stations/station_simulation_device_type_widget.h"

#include "touch/appengine/app_engine.h"
#include "touch/appengine/project_manager.h"
#include "touch/appengine/station_project_data.h"
#include "touch/appengine/touch_engine_services.h"
#include "touch/base/abstract_comms_interface.h"
#include "touch/base/schedule_comms_interface.h"
#include "touch/models/system_time_monitor.h"

#include "appengine/node_controller_access.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/node_info.h"
#include "model/node_key.h"
#include "model/remote_device.h"
#include "model/touch_station.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/assertions.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

// Outside any namespace, as Q_INIT_RESOURCE asks.
static void initStationSimulationResources()
{
    Q_INIT_RESOURCE(station_simulation);
}

namespace {

// The application's active window, but never another station's window: that one would take
// this window along when it is closed and deleted.
QWidget* stationWindowParent()
{
    QWidget* parent = QApplication::activeWindow();
    while (qobject_cast<StationSimulationWidget*>(parent))
        parent = parent->parentWidget();
    return parent;
}

// The top left corner of a window of that outer size at topLeft, moved the least that puts the
// window inside the area (its top left corner wins when the window is larger than the area).
QPoint insideArea(QPoint topLeft, const QSize& outer, const QRect& area)
{
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - outer.width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - outer.height())));
    return topLeft;
}

} // namespace

StationSimulationWidget::StationSimulationWidget(
    Archive::ObjectId station, std::shared_ptr<Touch::AbstractCommsInterface> comms,
    std::shared_ptr<Touch::ScheduleCommsInterface> schedule, QAbstractItemModel* deviceTypes,
    TovikAppEngine& engine)
    : QWidget(stationWindowParent(), Qt::Window), m_station(station),
      m_toolbar(new StationSimulationDeviceTypeWidget(deviceTypes, this)),
      m_view(new DeviceSimulationView(this)), m_engine(engine)
{
    initStationSimulationResources();
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_toolbar, &StationSimulationDeviceTypeWidget::deviceTypeChanged, this,
            &StationSimulationWidget::onDeviceTypeChanged);
    connect(m_toolbar, &StationSimulationDeviceTypeWidget::orientationChanged, this,
            &StationSimulationWidget::onOrientationChanged);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The view alone sets the window's width: the tool bar takes the width the device gives it.
    m_toolbar->setSizePolicy(QSizePolicy::Ignored, m_toolbar->sizePolicy().verticalPolicy());
    layout->addWidget(m_toolbar);
    layout->addWidget(m_view);

    m_view->engine()->rootContext()->setContextProperty(QStringLiteral("application"), this);
    m_touch =
        std::make_unique<Touch::AppEngine>(*m_view->engine(), engineThemeLibrary(engine), this);
    m_touch->setCommsInterface(std::move(comms), std::move(schedule));
    followSimulatedClock(engine);
    m_view->setPalette(QGuiApplication::palette());
    m_view->setSource(QUrl(QStringLiteral("qrc:/SimulationWindow.qml")));
    if (QQuickItem* root = m_view->rootItem())
        m_touch->setContentContainer(
            root->findChild<QQuickItem*>(QStringLiteral("contentContainer")));

    const auto oStation = Archive::ConstObjectPtr<TouchStation>::find(station);
    ZELKOR_ASSERT(oStation);
    // The window opens on the monitor of the window it was opened from, so the view measures
    // its physical size on that monitor.
    QScreen* screen = openingScreen();
    create();
    if (QWindow* handle = windowHandle())
        handle->setScreen(screen);
    applySimulationSettings(*oStation);
    m_view->setSurroundings(surroundings());

    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    move(openingPosition(*screen));
    show();
    QTimer::singleShot(1000, this, &StationSimulationWidget::loadProject);
}

QScreen* StationSimulationWidget::openingScreen() const
{
    if (const QWidget* opener = parentWidget())
        if (QScreen* screen = opener->window()->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}

QSize StationSimulationWidget::surroundings() const
{
    // The window frame: what the window system reports once it framed a window, else room for
    // a title bar and borders.
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) {
        const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        frame = QMargins(border, title + border, border, border);
    }
    const int toolbar = m_toolbar->isHidden() ? 0 : m_toolbar->sizeHint().height();
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom() + toolbar);
}

QPoint StationSimulationWidget::openingPosition(const QScreen& screen) const
{
    // Centred over the window it was opened from (or on the monitor), then moved inside the
    // monitor's available area: the window never opens partly off the screen.
    const QRect available = screen.availableGeometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(frame);
    const QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect anchor =
        opener && opener->screen() == &screen ? opener->frameGeometry() : available;
    return insideArea(anchor.center() - QPoint(outer.width() / 2, outer.height() / 2), outer,
                      available);
}

void StationSimulationWidget::keepOnScreen()
{
    // A larger device or a turn may have made the window reach past the monitor's edge.
    adjustSize();
    const QScreen* screen = this->screen();
    if (!screen || !isVisible())
        return;
    const QRect frame = frameGeometry();
    const QPoint inside = insideArea(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (inside != frame.topLeft())
        move(inside);
}

void StationSimulationWidget::followSimulatedClock(TovikAppEngine& engine)
{
    // The station shows the simulated date and time, as the clock bar does: the clock keeps the
    // wall-clock fields labelled UTC, which the station shows as its local time.
    SimulationController* simulation = engine.simulationController();
    if (!simulation)
        return;
    const SimulatedAbsoluteTime* clock = &simulation->clock();
    m_touch->projectManager().systemTimeMonitor()->setClock([clock] {
        const QDateTime simulated = clock->dateTime();
        return QDateTime(simulated.date(), simulated.time(), Qt::LocalTime);
    });
}

StationSimulationWidget::~StationSimulationWidget()
{
    m_touch.reset();
}

void StationSimulationWidget::applySimulationSettings(const TouchStation& station)
{
    Touch::Orientation orientation = station.getSimulationOrientation();
    if (station.simulationUsesPhysicalOrientation()) {
        m_physicalOrientation = physicalOrientation(station);
        if (m_physicalOrientation)
            orientation = *m_physicalOrientation;
    }
    {
        const QSignalBlocker blocker(m_toolbar);
        m_toolbar->selectStationModel(station.getModel());
        m_toolbar->setOrientation(orientation);
        m_toolbar->setRotationLocked(m_physicalOrientation.has_value());
    }
    const std::uint8_t kind = station.getModel().deviceType;
    showStandardDevice(kind == 1);
    if (kind == 0)
        m_toolbar->setVisible(station.allowsMobilePairing());
    m_view->setDevice(m_toolbar->screenProperties(), orientation);
}

std::optional<Touch::Orientation>
StationSimulationWidget::physicalOrientation(const TouchStation& station) const
{
    const std::uint32_t deviceId = UsageTracker::findRemoteDevice(station.id);
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(deviceId);
    NodeControllerAccess* nodes = engineNodeControllerAccess(m_engine);
    if (!device || !nodes)
        return std::nullopt;
    const NodeInfo node =
        nodes->getNodeInfo(NodeKey(device->deviceType(), device->serialNumber(0)));
    if (node.nodeAddress.ip().isNull() || (node.flags & 0x3) != 0)
        return std::nullopt;
    return Touch::Orientation(node.screenOrientation);
}

void StationSimulationWidget::showStandardDevice(bool standard)
{
    // A standard device shows no system clock and takes no access code.
    m_touch->setSystemClockVisible(!standard);
    m_touch->setAccessCodeEnabled(!standard);
}

void StationSimulationWidget::onDeviceTypeChanged(const DeviceScreenProperties& screen)
{
    const bool ownModel = !m_toolbar->isStandardDevice();
    const Touch::Orientation orientation =
        m_physicalOrientation && ownModel ? *m_physicalOrientation : m_toolbar->orientation();
    m_view->setDevice(screen, orientation);
    showStandardDevice(!ownModel);
    keepOnScreen();
}

void StationSimulationWidget::onOrientationChanged(Touch::Orientation orientation)
{
    m_view->setOrientation(orientation);
    keepOnScreen();
}

bool StationSimulationWidget::loadProject()
{
    Touch::ProjectDataPackage package{buildStationProjectData(m_station), QByteArray()};
    if (!package.data || !m_touch->loadProjectData(package, QByteArray()))
        return false;
    emit projectLoaded();
    return true;
}

void StationSimulationWidget::reloadProject()
{
    m_touch->unloadProject();
    emit projectUnloaded();
    loadProject();
}

Touch::SceneObjectModel* StationSimulationWidget::sceneObjectModel() const
{
    return m_touch->sceneObjectModel();
}

void StationSimulationWidget::updateTouchModels(const std::vector<Touch::TagSetEntry>& tagSets,
                                                const Touch::IdBits& visibleTagSets)
{
    m_touch->updateTags(tagSets, visibleTagSets);
}
