#include "widgets/properties_widget.h"

#include "widgets/device_properties_page.h"
#include "widgets/engine_context_menu_host.h"
#include "widgets/engine_model_action.h"
#include "widgets/panel_factories.h"
#include "widgets/properties_page_factory.h"
#include "widgets/properties_placeholder_widget.h"
#include "widgets/properties_stacked_widget.h"
#include "widgets/property_model_form_widget.h"

#include "appengine/engine_service.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_state_machine.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/group.h"
#include "model/media_clip.h"
#include "model/object_display_names.h"
#include "model/programming/scene.h"
#include "model/remote_device.h"
#include "model/space.h"

#include "archive/database.h"
#include "archive/name_tables.h"
#include "archive/object_access.h"

#include "zelkor_core/app/selection_manager.h"

#include <QAbstractState>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// The engine members whose models the form pages show.
constexpr int fixturePropertyMember = 38;
constexpr int fixtureSamplerMember = 39;
constexpr int remoteDeviceMember = 46;
constexpr int stationMember = 48;

using FormRow = PropertyModelFormWidget::Row;
using FormKind = PropertyModelFormWidget::Kind;

FormRow formRow(int id, const char* caption, FormKind kind, double minimum = 0.0,
                double maximum = 0.0, int section = -1, bool stepping = false)
{
    FormRow row;
    row.id = id;
    row.caption = caption;
    row.kind = kind;
    row.minimum = minimum;
    row.maximum = maximum;
    row.section = section;
    row.stepping = stepping;
    return row;
}

// The fixture model's properties: the placement section is property 1, the DALI section 4.
std::vector<FormRow> fixtureRows()
{
    constexpr int placement = 1;
    constexpr int dali = 4;
    std::vector<FormRow> rows{
        formRow(5, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Type"), FormKind::Display),
        formRow(6, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Name"), FormKind::Text),
        formRow(7, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Number"), FormKind::Number, 1,
                99999),
        formRow(8, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "RDM UIDs"), FormKind::Display),
        formRow(9, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Space"), FormKind::Display),
        formRow(10, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Intensity"), FormKind::Number, 0,
                100),
        formRow(11, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Curve"), FormKind::Choice),
        formRow(12, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Minimum colour temperature"),
                FormKind::Number, 0, 1000000, dali),
        formRow(13, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Maximum colour temperature"),
                FormKind::Number, 0, 1000000, dali),
        formRow(14, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Shape"), FormKind::Choice),
        formRow(15, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "X"), FormKind::Real, -1e9, 1e9,
                placement, true),
        formRow(16, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Y"), FormKind::Real, -1e9, 1e9,
                placement, true),
        formRow(17, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Width"), FormKind::Number, 0,
                65535),
        formRow(18, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Height"), FormKind::Number, 0,
                65535),
        formRow(19, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Angle"), FormKind::Number, -360,
                360, -1, true),
        formRow(20, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Effect order"), FormKind::Number,
                1, 2000),
    };
    for (FormRow& row : rows) {
        switch (row.id) {
        case 8:
            row.format = [](const QVariant& value) {
                return QString::number(value.value<std::vector<quint64>>().size());
            };
            break;
        case 9:
            row.format = [](const QVariant& value) { return spaceDisplayName(value.toUInt()); };
            break;
        case 11:
            row.choices = [] {
                PropertyModelFormWidget::Choices choices;
                for (int curve = 0; curve < 8; ++curve)
                    choices.emplace_back(Archive::dimmerCurveName(curve), curve);
                return choices;
            };
            break;
        case 14:
            row.choices = [] {
                return PropertyModelFormWidget::Choices{{Archive::elementShapeName(0), 0},
                                                        {Archive::elementShapeName(1), 1}};
            };
            break;
        default:
            break;
        }
    }
    return rows;
}

// Edit effect order... at the left, Delete at the right; Remove from canvas by its keys.
PropertyModelFormWidget::Tools fixtureTools()
{
    return {{18}, {0}, {17}};
}

std::vector<FormRow> samplerRows()
{
    return {
        formRow(0, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Rows"), FormKind::Number, 1,
                65535),
        formRow(1, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Columns"), FormKind::Number, 1,
                65535),
        formRow(2, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Angle"), FormKind::Real, -360,
                360),
    };
}

// Commit and Cancel at the left, Best fit at the right.
PropertyModelFormWidget::Tools samplerTools()
{
    return {{0, 1}, {2}, {}};
}

} // namespace

PropertiesWidget::PropertiesWidget(TovikAppEngine& engine, QWidget* parent)
    : TopLevelTileWidget(parent), m_engine(engine), m_stack(new PropertiesStackedWidget(this))
{
    int sideMargin = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    if (sideMargin < 0)
        sideMargin = style()->layoutSpacing(QSizePolicy::DefaultType, QSizePolicy::DefaultType,
                                            Qt::Horizontal, nullptr, this);
    sideMargin = std::max(sideMargin, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(sideMargin, 0, sideMargin, 0);
    layout->addWidget(m_stack, 1);

    createPages();
    connectSignals();
    fitWidthToToolBar();
}

void PropertiesWidget::createPages()
{
    using Body = PropertiesContainerWidget::Body;
    const auto page = [this](const char* text, Body body) {
        return m_stack->createPropertiesWidget<PropertiesPlaceholderWidget>(body, text);
    };
    // Pages 1 to 12, after the no-selection page 0.
    m_arrayCreation = m_stack->addPropertiesPage(
        createPropertiesPage(QStringLiteral("FixtureArrayPainter"), m_engine, nullptr),
        Body::Scrolling);
    m_controllerProperties =
        page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                               "The controller properties are not available yet."),
             Body::Scrolling);
    m_fixtureOrder = page(
        QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget", "The fixture order is not available yet."),
        Body::Scrolling);
    m_fixtureProperties = modelPage(fixturePropertyMember, fixtureRows(), fixtureTools());
    if (!m_fixtureProperties)
        m_fixtureProperties =
            page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                   "The fixture properties are not available yet."),
                 Body::Scrolling);
    m_fixtureSampler = modelPage(fixtureSamplerMember, samplerRows(), samplerTools());
    if (!m_fixtureSampler)
        m_fixtureSampler =
            page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                   "The fixture sampler properties are not available yet."),
                 Body::Scrolling);
    m_groupProperties = page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                               "The group properties are not available yet."),
                             Body::Scrolling);
    m_mediaClipProperties =
        page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                               "The media clip properties are not available yet."),
             Body::Scrolling);
    if (AbstractPropertyModel* devices = engineModel(m_engine, remoteDeviceMember))
        m_remoteDeviceProperties = remoteDevicePage(devices, engineModel(m_engine, stationMember));
    else
        m_remoteDeviceProperties =
            page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                   "The remote device properties are not available yet."),
                 Body::Scrolling);
    m_sceneEditorProperties =
        page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                               "The properties of the edited scene are not available yet."),
             Body::Direct);
    m_sceneProperties = page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                               "The scene properties are not available yet."),
                             Body::Scrolling);
    m_spaceProperties = page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                               "The space properties are not available yet."),
                             Body::Scrolling);
    m_timelineElementPainter =
        page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                               "The timeline element painter's settings are not available yet."),
             Body::Direct);
}

QWidget* PropertiesWidget::remoteDevicePage(AbstractPropertyModel* devices,
                                            AbstractPropertyModel* stations)
{
    using Body = PropertiesContainerWidget::Body;
    // The device panel when the application installed one, else the plain forms.
    QWidget* panel = createPanel(PanelSlot::RemoteDevicePage, m_engine, nullptr);
    if (!panel)
        return m_stack->addPropertiesPage(DevicePropertiesPage::page(devices, stations),
                                          Body::Scrolling);
    PropertiesPage page;
    page.view = panel;
    page.leadingActions = DevicePropertiesPage::leadingActions(devices, stations);
    page.trailingActions = DevicePropertiesPage::trailingActions(devices);
    return m_stack->addPropertiesPage(std::move(page), Body::Scrolling);
}

QWidget* PropertiesWidget::modelPage(int member, std::vector<PropertyModelFormWidget::Row> rows,
                                     const PropertyModelFormWidget::Tools& tools)
{
    AbstractPropertyModel* model = engineModel(m_engine, member);
    if (!model)
        return nullptr;
    return m_stack->createPropertiesWidget<PropertyModelFormWidget>(
        PropertiesContainerWidget::Body::Scrolling, model, std::move(rows), tools);
}

void PropertiesWidget::connectSignals()
{
    connect(&m_engine.contextManager(), &TovikContextManager::contextChanged, this,
            [this] { showSelectionProperties(); });
    if (auto* select = m_engine.stateMachine().findChild<QAbstractState*>(QStringLiteral("Select")))
        connect(select, &QAbstractState::entered, this, [this] { showSelectionProperties(); });

    connectEditorState("FixtureArrayPainter", m_arrayCreation);
    connectEditorState("EditFixtureOrder", m_fixtureOrder);
    connectEditorState("EditScene", m_sceneEditorProperties);
    connectEditorState("TimelineElementPainter", m_timelineElementPainter);
    connectEditorState("EditSceneFixtureSampler", m_fixtureSampler);
    connectEditorState("EditSpaceFixtureSampler", m_fixtureSampler);
}

void PropertiesWidget::connectEditorState(const char* stateName, QWidget* page)
{
    auto* state =
        m_engine.stateMachine().findChild<QAbstractState*>(QString::fromLatin1(stateName));
    if (!state)
        return;
    connect(state, &QAbstractState::entered, this, [this, page] { m_stack->pushWidget(page); });
    connect(state, &QAbstractState::exited, this, [this] { m_stack->popWidget(); });
}

void PropertiesWidget::showSelectionProperties()
{
    const QStateMachine& machine = m_engine.stateMachine();
    for (const char* editor : {"FixtureArrayPainter", "EditFixtureOrder", "EditScene"})
        if (EngineContextMenuHost::isStateActive(machine, QString::fromLatin1(editor)))
            return;

    QWidget* page = nullptr;
    switch (m_engine.contextManager().context()) {
    case 1:
        page = isAnySelected(getArrayIdForType<Fixture>()) ? m_fixtureProperties : nullptr;
        break;
    case 2:
        page = isAnySelected(getArrayIdForType<Group>()) ? m_groupProperties : nullptr;
        break;
    case 3:
        // A controller wins over a remote device selected with it.
        if (isAnySelected(getArrayIdForType<Controller>()))
            page = m_controllerProperties;
        else if (isAnySelected(getArrayIdForType<RemoteDevice>()))
            page = m_remoteDeviceProperties;
        break;
    case 4:
        page = isAnySelected(getArrayIdForType<Scene>()) ? m_sceneProperties : nullptr;
        break;
    case 5:
        page = isAnySelected(getArrayIdForType<Space>()) ? m_spaceProperties : nullptr;
        break;
    case 6:
        page = isAnySelected(getArrayIdForType<MediaClip>()) ? m_mediaClipProperties : nullptr;
        break;
    default:
        // Home and contexts without a properties page leave the page as it is.
        return;
    }
    if (page)
        m_stack->showWidget(page);
    else
        m_stack->showNoSelection();
}

void PropertiesWidget::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
    showSelectionProperties();
}

bool PropertiesWidget::isAnySelected(Archive::ArrayId arrayId) const
{
    auto* access = m_engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member);
    if (!access)
        return false;
    const SelectionManager& selection = access->selectionManager();
    if (!selection.isSelected(arrayId, Archive::INVALID_OBJECT))
        return false;
    // Ids of removed objects, and ids the project's array never had, count as not selected.
    if (!Archive::Database::find(0) || !Archive::getArray(arrayId))
        return false;
    for (const std::size_t id : Zelkor::setBitIds(selection.selection(arrayId)))
        if (Archive::findObject(arrayId, static_cast<Archive::ObjectId>(id)))
            return true;
    return false;
}

void PropertiesWidget::fitWidthToToolBar()
{
    const QStyleOptionToolButton option;
    const QStyle* style = this->style();
    const int iconSize = style->pixelMetric(QStyle::PM_ToolBarIconSize, &option, this);
    QStyleOptionToolButton button = option;
    button.iconSize = QSize(iconSize, iconSize);
    const int buttonWidth =
        style->sizeFromContents(QStyle::CT_ToolButton, &button, button.iconSize, this).width();
    const int spacing = style->pixelMetric(QStyle::PM_ToolBarItemSpacing, &option, this);
    const int margin = style->pixelMetric(QStyle::PM_ToolBarItemMargin, &option, this);
    setFixedWidth(9 * (buttonWidth + spacing) + 2 * margin);
}
