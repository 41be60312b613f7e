#include "widgets/device_properties_page.h"

#include "widgets/properties_page_factory.h"
#include "widgets/property_model_form_widget.h"
#include "widgets/tovik_style.h"

#include "protocols/device_types.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "zelkor_core/software_version.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using Row = PropertyModelFormWidget::Row;
using Kind = PropertyModelFormWidget::Kind;

// The device model's ids: the single-device section, type, firmware, hold last look.
constexpr int singleDeviceSection = 2;
constexpr int deviceTypeId = 3;
constexpr int firmwareId = 9;
constexpr int holdLastLookId = 11;
// The station model's ids: space, X, Y and the canvas size.
constexpr int stationSpaceId = 1;
constexpr int stationXId = 2;
constexpr int stationYId = 3;
constexpr int canvasSizeId = 4;
// The space id of a space filter row.
constexpr int spaceIdRole = 257;
constexpr unsigned muvG4 = 114;

Row pageRow(int id, const char* caption, Kind kind, double minimum = 0.0, double maximum = 0.0,
            int section = -1, bool stepping = false)
{
    Row row;
    row.id = id;
    row.caption = caption;
    row.kind = kind;
    row.minimum = minimum;
    row.maximum = maximum;
    row.section = section;
    row.stepping = stepping;
    return row;
}

QString yesNo(const QVariant& value)
{
    return value.toBool() ? PropertyModelFormWidget::tr("Yes") : PropertyModelFormWidget::tr("No");
}

std::vector<Row> deviceRows()
{
    std::vector<Row> rows{
        pageRow(0, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Name"), Kind::Text),
        pageRow(1, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Number"), Kind::Number, 0, 255),
        pageRow(3, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Type"), Kind::Display),
        pageRow(4, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Serial number"), Kind::Display),
        pageRow(6, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Devices found"), Kind::Display, 0,
                0, singleDeviceSection),
        pageRow(7, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Online"), Kind::Display, 0, 0,
                singleDeviceSection),
        pageRow(8, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Addressed correctly"),
                Kind::Display, 0, 0, singleDeviceSection),
        pageRow(9, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Firmware"), Kind::Display, 0, 0,
                singleDeviceSection),
        pageRow(10, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "IP address"), Kind::Display, 0, 0,
                singleDeviceSection),
        pageRow(11, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Hold last look"), Kind::Check),
    };
    for (Row& row : rows) {
        if (row.id == deviceTypeId)
            row.format = [](const QVariant& value) {
                return deviceTypeName(std::uint8_t(value.toUInt()), 0);
            };
        else if (row.id == 7 || row.id == 8)
            row.format = yesNo;
        else if (row.id == firmwareId)
            row.format = [](const QVariant& value) {
                return SoftwareVersion::toString(value.value<SoftwareVersion>());
            };
    }
    return rows;
}

std::vector<Row> stationRows(QAbstractItemModel* spaces)
{
    std::vector<Row> rows{
        pageRow(stationSpaceId, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Space"),
                Kind::Choice),
        pageRow(stationXId, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "X"), Kind::Real, 0, 1e9,
                -1, true),
        pageRow(stationYId, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Y"), Kind::Real, 0, 1e9,
                -1, true),
        pageRow(5, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Mobile pairing"), Kind::Check),
        pageRow(6, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Orientation"), Kind::Choice),
        pageRow(7, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Follow panel"), Kind::Check),
    };
    rows[0].choices = [spaces] {
        PropertyModelFormWidget::Choices choices;
        if (!spaces)
            return choices;
        for (int row = 0; row < spaces->rowCount(); ++row) {
            const QModelIndex index = spaces->index(row, 0);
            choices.emplace_back(index.data().toString(), index.data(spaceIdRole));
        }
        return choices;
    };
    rows[4].choices = [] {
        return PropertyModelFormWidget::Choices{{PropertyModelFormWidget::tr("Landscape"), 0},
                                                {PropertyModelFormWidget::tr("Portrait"), 1},
                                                {PropertyModelFormWidget::tr("Unspecified"), 2}};
    };
    return rows;
}

} // namespace

DevicePropertiesPage::DevicePropertiesPage(AbstractPropertyModel* devices,
                                           AbstractPropertyModel* stations, QWidget* parent)
    : QWidget(parent), m_devices(devices), m_stations(stations)
{
    // The station model's space filter is its child list model.
    // Actions 0 and 2 as buttons below the device's rows, one above the other: the panel is narrow.
    m_deviceForm = new PropertyModelFormWidget(devices, deviceRows(), {{}, {}, {}, {0, 2}}, this);
    m_stationForm = createStationForm(stations, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_deviceForm);
    layout->addWidget(m_stationForm);
    layout->addStretch(1);

    if (devices) {
        connect(devices, &AbstractPropertyModel::valueChanged, this, [this](int id) {
            if (id == deviceTypeId)
                followType();
        });
        connect(devices, &AbstractPropertyModel::flagsChanged, this, [this](int id) {
            if (id == firmwareId || id == singleDeviceSection)
                markFirmware();
        });
    }
    // The rows the model's property list leaves out: the matched nodes, the address check
    // and hold last look.
    for (const int id : {6, 8, holdLastLookId}) {
        m_deviceForm->refreshProperty(id);
        m_deviceForm->refreshPropertyFlags(id);
    }
    followType();
    markFirmware();
}

DevicePropertiesPage::~DevicePropertiesPage() = default;

PropertiesPage DevicePropertiesPage::page(AbstractPropertyModel* devices,
                                          AbstractPropertyModel* stations)
{
    auto* view = new DevicePropertiesPage(devices, stations);
    PropertiesPage page;
    page.view = view;
    page.leadingActions = view->leadingActions();
    page.trailingActions = view->trailingActions();
    return page;
}

PropertyModelFormWidget* DevicePropertiesPage::createStationForm(AbstractPropertyModel* stations,
                                                                 QWidget* parent)
{
    // The station model's space filter is its child list model.
    QAbstractItemModel* spaces = stations ? stations->findChild<QAbstractItemModel*>() : nullptr;
    auto* form = new PropertyModelFormWidget(stations, stationRows(spaces), {}, parent);
    if (spaces) {
        const auto refill = [form] { form->retranslate(); };
        connect(spaces, &QAbstractItemModel::modelReset, form, refill);
        connect(spaces, &QAbstractItemModel::rowsInserted, form, refill);
        connect(spaces, &QAbstractItemModel::rowsRemoved, form, refill);
        connect(spaces, &QAbstractItemModel::layoutChanged, form, refill);
        connect(spaces, &QAbstractItemModel::dataChanged, form, refill);
    }
    if (stations) {
        // X and Y stay within the canvas.
        const auto bound = [form, stations] {
            const QSize size = stations->value(canvasSizeId).toSize();
            for (const auto& [id, limit] :
                 {std::pair{stationXId, size.width()}, std::pair{stationYId, size.height()}})
                if (auto* spin = qobject_cast<QDoubleSpinBox*>(form->editor(id)))
                    spin->setMaximum(limit > 0 ? double(limit) : 1e9);
        };
        connect(stations, &AbstractPropertyModel::valueChanged, form, [bound](int id) {
            if (id == canvasSizeId)
                bound();
        });
        bound();
    }
    return form;
}

std::vector<QAction*> DevicePropertiesPage::leadingActions() const
{
    return leadingActions(m_devices, m_stations);
}

std::vector<QAction*> DevicePropertiesPage::trailingActions() const
{
    return trailingActions(m_devices);
}

std::vector<QAction*> DevicePropertiesPage::leadingActions(AbstractPropertyModel* devices,
                                                           AbstractPropertyModel* stations)
{
    std::vector<QAction*> actions;
    const auto add = [&actions](AbstractPropertyModel* model, int id) {
        if (QAction* action = model ? model->action(id) : nullptr)
            actions.push_back(action);
    };
    add(stations, 0);
    add(stations, 1);
    for (const int id : {1, 2, 3})
        add(devices, id);
    return actions;
}

std::vector<QAction*> DevicePropertiesPage::trailingActions(AbstractPropertyModel* devices)
{
    QAction* remove = devices ? devices->action(4) : nullptr;
    return remove ? std::vector<QAction*>{remove} : std::vector<QAction*>{};
}

void DevicePropertiesPage::followType()
{
    const QVariant type = m_devices ? m_devices->value(deviceTypeId) : QVariant();
    const unsigned code = type.isValid() ? type.toUInt() : 255u;
    // Only the devices of touch stations stand on the plan as stations.
    m_stationForm->setVisible(code >= 111 && code <= 113);
    const bool holdLastLook = code == muvG4;
    if (QWidget* editor = m_deviceForm->editor(holdLastLookId))
        editor->setVisible(holdLastLook);
    if (QLabel* caption = m_deviceForm->caption(holdLastLookId))
        caption->setVisible(holdLastLook);
}

void DevicePropertiesPage::markFirmware()
{
    auto* label = qobject_cast<QLabel*>(m_deviceForm->editor(firmwareId));
    if (!label || !m_devices)
        return;
    const bool warn = m_devices->flags(firmwareId).testFlag(AbstractPropertyModel::Warning);
    QPalette palette = label->parentWidget() ? label->parentWidget()->palette() : label->palette();
    if (warn)
        palette.setColor(
            QPalette::WindowText,
            TovikStyle::colourOf(label->style(), QPalette::Active, TovikStyle::Negative));
    label->setPalette(palette);
}
