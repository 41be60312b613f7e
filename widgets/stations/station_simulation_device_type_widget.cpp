#include "widgets/stations/station_simulation_device_type_widget.h"

#include "models/station_simulation_device_type_model.h"
#include "touch/station_orientation.h"
#include "widgets/theme_icons.h"

#include "model/station_model.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>

namespace {

QSpinBox* resolutionBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setReadOnly(true);
    box->setRange(400, 4000);
    box->setSingleStep(50);
    return box;
}

// Widens a combo box's opening list to its longest entry.
class ListWidthKeeper : public QObject
{
public:
    ListWidthKeeper(QAbstractItemView* list, QObject* parent) : QObject(parent), m_list(list) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            const int scrollBar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                               m_list->verticalScrollBar());
            m_list->setMinimumWidth(m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() +
                                    scrollBar);
            // The list's window takes the new width at once, before it is drawn.
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->layout()) {
                window->layout()->activate();
                keepOnScreen(window);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Widened near the monitor's right edge, the list moves left so that its names stay in sight.
    static void keepOnScreen(QWidget* window)
    {
        const QScreen* screen = window->screen();
        if (!screen)
            return;
        const QRect available = screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        const int overflow = frame.right() - available.right();
        if (overflow > 0)
            window->move(window->x() - std::min(overflow, frame.left() - available.left()),
                         window->y());
    }

    QAbstractItemView* m_list;
};

} // namespace

StationSimulationDeviceTypeWidget::StationSimulationDeviceTypeWidget(
    QAbstractItemModel* deviceTypes, QWidget* parent)
    : TranslatableWidget<QToolBar>(parent),
      m_deviceTypes(std::make_unique<StationSimulationDeviceTypeModel>()),
      m_deviceLabel(new QLabel(this)), m_device(new QComboBox(this)), m_sizeLabel(new QLabel(this)),
      m_size(new QDoubleSpinBox(this)), m_widthLabel(new QLabel(this)),
      m_width(resolutionBox(this)), m_heightLabel(new QLabel(this)), m_height(resolutionBox(this)),
      m_commit(new QAction(this)), m_rotate(new QAction(this))
{
    updateIcons();
    qRegisterMetaType<Touch::Orientation>("Touch::Orientation");
    qRegisterMetaType<DeviceScreenProperties>("DeviceScreenProperties");
    m_deviceTypes->setSourceModel(deviceTypes);
    m_device->setModel(m_deviceTypes.get());
    // The window is as wide as the device it shows, and a phone held upright is narrower than
    // the longest device name: there the box gives up room down to a short name.
    m_device->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_device->setMinimumContentsLength(3);
    m_device->setMinimumWidth(m_device->minimumSizeHint().width());
    m_device->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Its list still opens as wide as the longest name, measured as it opens.
    m_device->view()->window()->installEventFilter(new ListWidthKeeper(m_device->view(), this));
    m_size->setReadOnly(true);
    m_size->setSuffix(QStringLiteral("\""));
    m_size->setRange(3.0, 15.0);
    m_size->setSingleStep(0.1);
    m_size->setDecimals(2);

    addWidget(m_deviceLabel);
    addWidget(m_device);
    // The size, width and height stay hidden, as does "Commit": a choice applies at once.
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_sizeLabel, m_size, m_widthLabel,
                                                           m_width, m_heightLabel, m_height})
        addWidget(hidden)->setVisible(false);
    addAction(m_commit);
    m_commit->setVisible(false);
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    addAction(m_rotate);

    connect(m_device, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &StationSimulationDeviceTypeWidget::updateDisplay);
    connect(m_device, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &StationSimulationDeviceTypeWidget::commit);
    connect(m_commit, &QAction::triggered, this, &StationSimulationDeviceTypeWidget::commit);
    connect(m_rotate, &QAction::triggered, this, &StationSimulationDeviceTypeWidget::rotate);
    retranslate();
}

StationSimulationDeviceTypeWidget::~StationSimulationDeviceTypeWidget() = default;

void StationSimulationDeviceTypeWidget::changeEvent(QEvent* event)
{
    // A theme switch while the window is open brings the new theme's icons.
    if (event->type() == QEvent::StyleChange)
        updateIcons();
    TranslatableWidget<QToolBar>::changeEvent(event);
}

void StationSimulationDeviceTypeWidget::updateIcons()
{
    m_commit->setIcon(createThemeIcon(u"commit", {{QIcon::Normal, QIcon::Off}}));
    m_rotate->setIcon(createThemeIcon(
        u"change_orientation", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

void StationSimulationDeviceTypeWidget::retranslate()
{
    m_deviceLabel->setText(tr("Device"));
    m_sizeLabel->setText(tr("Size"));
    m_widthLabel->setText(tr("Width"));
    m_heightLabel->setText(tr("Height"));
    m_commit->setText(tr("Commit"));
    m_rotate->setText(tr("Rotate"));
    m_rotate->setToolTip(tr("Rotate 90") + QChar(0x00B0));
}

void StationSimulationDeviceTypeWidget::selectStationModel(const StationModel& model)
{
    StationSimulationDeviceTypeModel::StationType type;
    type.name = model.name;
    type.modelId = model.id;
    type.flagged = model.deviceType != 0;
    type.size = model.screenSize;
    const bool appended = m_deviceTypes->appendStationType(type);
    m_device->setCurrentIndex(appended ? m_deviceTypes->rowCount() - 1 : 0);
    commit();
}

void StationSimulationDeviceTypeWidget::setOrientation(Touch::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    updateDisplay();
    emit orientationChanged(orientation);
}

void StationSimulationDeviceTypeWidget::setRotationLocked(bool locked)
{
    m_rotationLocked = locked;
    m_rotate->setEnabled(!locked);
}

void StationSimulationDeviceTypeWidget::updateDisplay()
{
    const QModelIndex current = m_deviceTypes->index(m_device->currentIndex(), 0);
    const QVariant screen = current.data(StationSimulationDeviceTypeModel::ScreenRole);
    if (!screen.canConvert<DeviceScreenProperties>()) {
        m_size->clear();
        m_width->clear();
        m_height->clear();
        m_commit->setEnabled(false);
        return;
    }
    const auto properties = screen.value<DeviceScreenProperties>();
    const QSize turned = Touch::orientedSize(properties.size, m_orientation);
    m_size->setValue(properties.diagonal);
    m_width->setValue(turned.width());
    m_height->setValue(turned.height());
    const bool standard =
        current.data(StationSimulationDeviceTypeModel::IsMobileDeviceRole).toBool();
    const bool turnable = m_orientation != Touch::Orientation::Unspecified;
    m_rotate->setEnabled(turnable && (standard || !m_rotationLocked));
    m_commit->setEnabled(true);
}

void StationSimulationDeviceTypeWidget::commit()
{
    const QModelIndex current = m_deviceTypes->index(m_device->currentIndex(), 0);
    if (current.isValid()) {
        m_screen = current.data(StationSimulationDeviceTypeModel::ScreenRole)
                       .value<DeviceScreenProperties>();
        m_standardDevice =
            current.data(StationSimulationDeviceTypeModel::IsMobileDeviceRole).toBool();
    } else {
        m_screen = DeviceScreenProperties();
        m_standardDevice = false;
    }
    emit deviceTypeChanged(m_screen);
    m_commit->setEnabled(false);
}

void StationSimulationDeviceTypeWidget::rotate()
{
    const Touch::Orientation turned = Touch::rotatedOrientation(m_orientation);
    if (turned == m_orientation)
        return;
    m_orientation = turned;
    updateDisplay();
    emit orientationChanged(turned);
}
