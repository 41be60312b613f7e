#include "widgets/properties_widget.h"

#include "widgets/committed_field_undo_filter.h"
#include "widgets/device_properties_page.h"
#include "widgets/engine_context_menu_host.h"
#include "widgets/engine_model_action.h"
#include "widgets/panel_factories.h"
#include "widgets/properties_page_factory.h"
#include "widgets/properties_placeholder_widget.h"
#include "widgets/properties_stacked_widget.h"
#include "widgets/property_model_form_widget.h"
#include "widgets/util/product_constants.h"

#include "appengine/engine_service.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_state_machine.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/group.h"
#include "model/media_clip.h"
#include "model/node_info.h"
#include "model/object_display_names.h"
#include "model/programming/scene.h"
#include "model/remote_device.h"
#include "model/space.h"

#include "archive/database.h"
#include "archive/name_tables.h"
#include "archive/object_access.h"

#include "zelkor_core/app/selection_manager.h"
#include "zelkor_core/chrono_meta_type.h"
#include "zelkor_core/software_version.h"

#include <QAbstractState>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <initializer_list>

namespace {

// The engine members whose models the form pages show.
constexpr int controllerPropertyMember = 37;
constexpr int fixturePropertyMember = 38;
constexpr int fixtureSamplerMember = 39;
constexpr int spacePropertyMember = 47;
constexpr int groupPropertyMember = 40;
constexpr int mediaClipPropertyMember = 41;
constexpr int scenePropertyMember = 80;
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
    return {{18}, {0}, {17}, {}};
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
    return {{0, 1}, {2}, {}, {}};
}

QString formText(const char* text)
{
    return QCoreApplication::translate("PropertyModelFormWidget", text);
}

// The space model's name, number, colour, type and position.
std::vector<FormRow> spaceRows()
{
    std::vector<FormRow> rows{
        formRow(0, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Name"), FormKind::Text),
        formRow(1, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Number"), FormKind::Number, 1,
                99999),
        formRow(2, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Colour"), FormKind::Colour),
        formRow(3, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Type"), FormKind::Choice),
        formRow(4, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "X"), FormKind::Real, -1e9, 1e9),
        formRow(5, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Y"), FormKind::Real, -1e9, 1e9),
    };
    rows[3].choices = [] {
        return PropertyModelFormWidget::Choices{
            {formText(QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Dependent")), 0},
            {formText(QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Independent")), 1},
            {formText(QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Independent Except Off")), 2}};
    };
    return rows;
}

// Space edits, Edit effect order... and Edit pixel grid... at the left, Delete at the right.
PropertyModelFormWidget::Tools spaceTools()
{
    return {{0, 2, 3}, {1}, {}, {}};
}

std::vector<FormRow> groupRows()
{
    std::vector<FormRow> rows{
        formRow(0, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Name"), FormKind::Text),
        formRow(1, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Number"), FormKind::Number, 1,
                99999),
        formRow(2, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Colour"), FormKind::Colour),
        formRow(3, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Space"), FormKind::Display),
        formRow(4, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Groups"), FormKind::Display),
        formRow(5, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Fixtures"), FormKind::Display),
        formRow(6, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Shared fixtures"),
                FormKind::Display),
    };
    // Groups of no space show no space.
    rows[3].format = [](const QVariant& value) {
        const std::uint32_t space = value.toUInt();
        return space == Archive::INVALID_OBJECT ? QString() : spaceDisplayName(space);
    };
    return rows;
}

// Select fixtures and Select shared fixtures only as buttons, Delete at the right.
PropertyModelFormWidget::Tools groupTools()
{
    return {{}, {0}, {}, {1, 2}};
}

std::vector<FormRow> mediaClipRows()
{
    std::vector<FormRow> rows{
        formRow(0, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Name"), FormKind::Text),
        formRow(1, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Format"), FormKind::Display),
        formRow(2, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Resolution"), FormKind::Display),
        formRow(3, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Duration"), FormKind::Display),
        formRow(4, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Frame rate"), FormKind::Display),
        formRow(5, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Bit rate"), FormKind::Display),
    };
    rows[3].format = [](const QVariant& value) {
        const double seconds = double(value.value<std::chrono::milliseconds>().count()) / 1000.0;
        return formText(QT_TRANSLATE_NOOP("PropertyModelFormWidget", "%1 s"))
            .arg(seconds, 0, 'f', 3);
    };
    rows[4].format = [](const QVariant& value) {
        return formText(QT_TRANSLATE_NOOP("PropertyModelFormWidget", "%1 fps"))
            .arg(value.toDouble(), 0, 'g', 4);
    };
    rows[5].format = [](const QVariant& value) {
        return formText(QT_TRANSLATE_NOOP("PropertyModelFormWidget", "%1 kbit/s"))
            .arg(value.toDouble(), 0, 'f', 0);
    };
    return rows;
}

// The scene model's name, number, space, position, fade time and length.
std::vector<FormRow> sceneRows()
{
    constexpr double longest = 2147483647.0;
    std::vector<FormRow> rows{
        formRow(1, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Name"), FormKind::Text),
        formRow(2, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Number"), FormKind::Number, 1,
                99999),
        formRow(3, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Space"), FormKind::Display),
        formRow(4, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "X"), FormKind::Real, -1e9, 1e9, -1,
                true),
        formRow(5, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Y"), FormKind::Real, -1e9, 1e9, -1,
                true),
        formRow(6, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Fade time"), FormKind::Duration, 0,
                longest),
        formRow(7, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Length"), FormKind::Duration, 0,
                longest),
    };
    rows[2].format = [](const QVariant& value) { return spaceDisplayName(value.toUInt()); };
    // X and Y stay within the canvas (the model's property 10).
    for (FormRow& row : rows)
        if (row.id == 4 || row.id == 5) {
            row.rangeProperty = 10;
            row.rangeFromHeight = row.id == 5;
        }
    return rows;
}

// The edited scene's name and length.
std::vector<FormRow> editedSceneRows()
{
    std::vector<FormRow> rows = sceneRows();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const FormRow& row) { return row.id != 1 && row.id != 7; }),
               rows.end());
    return rows;
}

QString yesNoText(const QVariant& value)
{
    return value.toBool() ? PropertyModelFormWidget::tr("Yes") : PropertyModelFormWidget::tr("No");
}

// The controller model's properties, all read only; the project state reads as the model's
// sentence about it.
std::vector<FormRow> controllerRows(AbstractPropertyModel* model)
{
    const auto row = [](int id, const char* caption) {
        return formRow(id, caption, FormKind::Display);
    };
    std::vector<FormRow> rows{
        row(0, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Controller")),
        row(1, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Serial")),
        row(2, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Capacity")),
        row(3, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Online")),
        row(4, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Local")),
        row(5, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Overrides available")),
        row(6, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Remote site status")),
        row(7, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "On a remote site")),
        row(8, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Remote site")),
        row(9, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Firmware")),
        row(10, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "IP address")),
        row(11, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Project")),
        row(12, QT_TRANSLATE_NOOP("PropertyModelFormWidget", "Running project")),
    };
    for (FormRow& line : rows) {
        switch (line.id) {
        case 3:
        case 4:
        case 5:
        case 7:
            line.format = yesNoText;
            break;
        case 6:
            line.format = [](const QVariant& value) {
                return QString::number(uint(value.value<Cloud::DeviceStatus>()), 16)
                    .prepend(QStringLiteral("0x"));
            };
            break;
        case 9:
            line.format = [](const QVariant& value) {
                return SoftwareVersion::toString(value.value<SoftwareVersion>());
            };
            break;
        case 11:
            // The model words the state; the panel reaches it by name to stay below the models.
            line.format = [model](const QVariant&) {
                QString text;
                QMetaObject::invokeMethod(model, "projectStateText", Qt::DirectConnection,
                                          Q_RETURN_ARG(QString, text),
                                          Q_ARG(QString, ProductConstants::controllerProductName));
                return text;
            };
            break;
        default:
            break;
        }
    }
    return rows;
}

// Beacon and the wizards at the left, the remote site and login at the right; change, add to a
// site, overrides and inputs as buttons below the rows.
PropertyModelFormWidget::Tools controllerTools()
{
    return {{1, 2, 3, 4, 5, 6}, {7, 9, 11}, {}, {0, 8, 12, 13}};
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
    new CommittedFieldUndoFilter(this);
}

void PropertiesWidget::createPages()
{
    using Body = PropertiesContainerWidget::Body;
    const auto page = [this](const char* text, Body body) {
        return m_stack->createPropertiesWidget<PropertiesPlaceholderWidget>(body, text);
    };
    // The property panel installed for the page's name; null while none builds one.
    const auto panelPage = [this](const char* name) -> QWidget* {
        PropertiesPage built = createPropertiesPage(QString::fromLatin1(name), m_engine, nullptr);
        return built.view ? m_stack->addPropertiesPage(std::move(built), Body::Scrolling) : nullptr;
    };
    // The panel a slot's factory builds, with the tool actions its view lists.
    const auto panelSlotPage = [this](PanelSlot slot) -> QWidget* {
        QWidget* panel = createPanel(slot, m_engine, nullptr);
        if (!panel)
            return nullptr;
        auto* view = dynamic_cast<PropertiesView<QWidget>*>(panel);
        PropertiesPage built = view ? PropertiesPage::of(view) : PropertiesPage();
        built.view = panel;
        return m_stack->addPropertiesPage(std::move(built), Body::Scrolling);
    };
    // Pages 1 to 12, after the no-selection page 0.
    m_arrayCreation = m_stack->addPropertiesPage(
        createPropertiesPage(QStringLiteral("FixtureArrayPainter"), m_engine, nullptr),
        Body::Scrolling);
    m_controllerProperties = panelPage("ControllerPage");
    if (AbstractPropertyModel* controller = engineModel(m_engine, controllerPropertyMember);
        controller && !m_controllerProperties) {
        m_controllerProperties =
            modelPage(controllerPropertyMember, controllerRows(controller), controllerTools());
    }
    if (!m_controllerProperties)
        m_controllerProperties =
            page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                   "The controller properties are not available yet."),
                 Body::Scrolling);
    m_fixtureOrder = panelPage("FixtureOrderPage");
    if (!m_fixtureOrder)
        m_fixtureOrder = page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                                "The fixture order is not available yet."),
                              Body::Scrolling);
    m_fixtureProperties = panelPage("FixturePage");
    if (!m_fixtureProperties)
        m_fixtureProperties = modelPage(fixturePropertyMember, fixtureRows(), fixtureTools());
    if (!m_fixtureProperties)
        m_fixtureProperties =
            page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                   "The fixture properties are not available yet."),
                 Body::Scrolling);
    m_fixtureSampler = panelPage("FixtureSamplerPage");
    if (!m_fixtureSampler)
        m_fixtureSampler = modelPage(fixtureSamplerMember, samplerRows(), samplerTools());
    if (!m_fixtureSampler)
        m_fixtureSampler =
            page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                   "The fixture sampler properties are not available yet."),
                 Body::Scrolling);
    m_groupProperties = panelPage("GroupPage");
    if (!m_groupProperties)
        m_groupProperties = modelPage(groupPropertyMember, groupRows(), groupTools());
    if (!m_groupProperties)
        m_groupProperties = page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                                   "The group properties are not available yet."),
                                 Body::Scrolling);
    m_mediaClipProperties = panelPage("MediaClipPage");
    if (!m_mediaClipProperties)
        m_mediaClipProperties =
            modelPage(mediaClipPropertyMember, mediaClipRows(), {{}, {0}, {}, {}});
    if (!m_mediaClipProperties)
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
    // The edited scene's panel fills the page itself: its preset card takes the height left.
    PropertiesPage sceneEditorPage =
        createPropertiesPage(QStringLiteral("SceneEditorPage"), m_engine, nullptr);
    if (sceneEditorPage.view)
        m_sceneEditorProperties =
            m_stack->addPropertiesPage(std::move(sceneEditorPage), Body::Direct);
    if (!m_sceneEditorProperties)
        m_sceneEditorProperties = modelPage(scenePropertyMember, editedSceneRows(), {});
    if (!m_sceneEditorProperties)
        m_sceneEditorProperties =
            page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                   "The properties of the edited scene are not available yet."),
                 Body::Direct);
    // Edit... at the left, Delete at the right.
    m_sceneProperties = panelPage("ScenePage");
    if (!m_sceneProperties)
        m_sceneProperties = modelPage(scenePropertyMember, sceneRows(), {{1}, {0}, {}, {}});
    if (!m_sceneProperties)
        m_sceneProperties = page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                                   "The scene properties are not available yet."),
                                 Body::Scrolling);
    m_spaceProperties = panelPage("SpacePage");
    if (!m_spaceProperties)
        m_spaceProperties = modelPage(spacePropertyMember, spaceRows(), spaceTools());
    if (!m_spaceProperties)
        m_spaceProperties = page(QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
                                                   "The space properties are not available yet."),
                                 Body::Scrolling);
    m_timelineElementPainter = panelSlotPage(PanelSlot::TimelineElementPainterPage);
    if (!m_timelineElementPainter)
        m_timelineElementPainter = page(
            QT_TRANSLATE_NOOP("PropertiesPlaceholderWidget",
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
    // The array tool ends in the fixture painter, not in "Select", so nothing else runs the rule
    // for what its commit selected: the page it gives back is brought up to date once the
    // machine has settled, unless another editor's page is up by then.
    if (auto* array = m_engine.stateMachine().findChild<QAbstractState*>(
            QStringLiteral("FixtureArrayPainter")))
        connect(
            array, &QAbstractState::exited, this,
            [this] {
                if (m_stack->history().empty())
                    showSelectionProperties();
            },
            Qt::QueuedConnection);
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
    if (page) {
        m_stack->showWidget(page);
        if (PropertiesContainerWidget* container = m_stack->containerOf(page))
            container->scrollWithinContentLater();
    } else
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
