#include "patch/patch_widget.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_universe_list_view.h"
#include "patch/patch_usage_widget.h"
#include "patch/patch_view.h"

#include "property_models/model_helper_runners.h"

#include "widgets/theme_icons.h"
#include "widgets/util/product_constants.h"

#include "appengine/helper_launch_action_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/universe_name_cache.h"

#include "output/live_output_manager.h"

#include "model/controller.h"
#include "model/universe.h"

#include "archive/object_access.h"

#include "zelkor_widgets/action_tool_tip.h"
#include "zelkor_widgets/elided_label.h"

#include "zelkor_core/painting_helpers.h"

#include <QAction>
#include <QEvent>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr std::uint16_t dmxType = 1;
constexpr std::uint16_t artNetType = 4;
constexpr std::uint16_t fqwDmxType = 128;
constexpr std::uint16_t daliType = 512;
constexpr int configureOutputsAction = 4;

bool offersRdm(std::uint16_t type)
{
    return type == dmxType || type == artNetType || type == fqwDmxType;
}

ModelHelperKind discoveryKind(std::uint16_t type)
{
    return type == daliType ? ModelHelperKind::DaliDiscovery : ModelHelperKind::RdmDiscovery;
}

QString controllerSerial()
{
    const auto controller = Archive::findObject<Controller>(0);
    return controller ? controller->serialNumber(0) : QString();
}

QWidget* expandingSpacer()
{
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

// A pane of a tool bar over the content, which takes the free height.
QWidget* toolBarPane(QToolBar* bar, QWidget* content)
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(content, 1);
    return pane;
}

} // namespace

PatchWidget::PatchWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_engine(engine)
{
    m_discoverAction = new QAction(this);
    m_discoverAction->setVisible(false);
    connect(m_discoverAction, &QAction::triggered, this, &PatchWidget::discover);

    m_usageWidget = new PatchUsageWidget(engine);
    m_titleLabel = new ElidedLabel;
    m_titleLabel->setElideMode(Qt::ElideMiddle);
    m_universeList = new PatchUniverseListView(engine);
    m_patchView = new PatchView(engine);
    m_patchView->setObjectName(QStringLiteral("patchView"));

    auto* leftBar = new QToolBar;
    leftBar->addWidget(expandingSpacer());
    if (QAction* configure = engineHelperLaunchAction(engine, configureOutputsAction))
        leftBar->addAction(configure);

    auto* rightBar = new QToolBar;
    rightBar->addWidget(m_titleLabel);
    rightBar->addWidget(expandingSpacer());
    rightBar->addWidget(m_usageWidget);
    rightBar->addSeparator();
    // Highlighting needs the live output, which exists only with the node controller.
    if (LiveOutputManager* live = engine.liveOutputManager()) {
        rightBar->addAction(live->highlightAction());
        rightBar->addSeparator();
    }
    rightBar->addAction(m_discoverAction);
    rightBar->addAction(m_patchView->actions().unpatchAction);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(toolBarPane(leftBar, m_universeList));
    m_splitter->addWidget(toolBarPane(rightBar, m_patchView));
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({scaledPixels(120), 0});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter, 1);

    if (PatchModel* model = enginePatchModel(engine))
        connect(model, &PatchModel::universeChanged, this, &PatchWidget::onUniverseChanged);
    connect(&engine.universeNameCache(), &UniverseNameCache::universeNameChanged, this,
            &PatchWidget::onUniverseNameChanged);
    applyDiscoverIcon();
    onUniverseChanged(std::int32_t(shownUniverse()));
}

std::uint32_t PatchWidget::shownUniverse() const
{
    const PatchModel* model = enginePatchModel(m_engine);
    return model ? model->universeId() : Archive::INVALID_OBJECT;
}

std::uint16_t PatchWidget::driverTypeOf(std::uint32_t universeId)
{
    if (universeId == Archive::INVALID_OBJECT)
        return 0;
    const auto universe = Archive::findObject<Universe>(universeId);
    return universe ? std::uint16_t(universe->address().type()) : std::uint16_t(0);
}

bool PatchWidget::isDiscoverySupported(std::uint32_t universeId)
{
    const std::uint16_t type = driverTypeOf(universeId);
    return offersRdm(type) || type == daliType;
}

void PatchWidget::retranslate()
{
    const std::uint32_t universe = shownUniverse();
    updateTitle(universe);
    updateDiscoverAction(universe);
}

void PatchWidget::onUniverseChanged(std::int32_t universeId)
{
    const std::uint32_t id = universeId < 0 ? Archive::INVALID_OBJECT : std::uint32_t(universeId);
    m_discoverAction->setVisible(isDiscoverySupported(id));
    updateTitle(id);
    updateDiscoverAction(id);
}

void PatchWidget::onUniverseNameChanged(std::uint32_t universeId)
{
    if (universeId == shownUniverse())
        updateTitle(universeId);
}

void PatchWidget::updateTitle(std::uint32_t universeId)
{
    m_titleLabel->setText(universeId == Archive::INVALID_OBJECT
                              ? QString()
                              : m_engine.universeNameCache().fullName(universeId));
}

void PatchWidget::updateDiscoverAction(std::uint32_t universeId)
{
    if (universeId == Archive::INVALID_OBJECT)
        return;
    const std::uint16_t type = driverTypeOf(universeId);
    if (offersRdm(type))
        setActionText(m_discoverAction, tr("Discover..."), tr("Discover fixtures using RDM"));
    else if (type == daliType)
        setActionText(m_discoverAction, tr("Discover..."),
                      tr("Discover fixtures using DALI discovery"));
    else
        return;
    // A discovery whose helper the program has not installed shows but starts nothing.
    const bool available = ModelHelperRunners::isAvailable(discoveryKind(type));
    m_discoverAction->setEnabled(available);
    if (!available)
        m_discoverAction->setToolTip(ModelHelperRunners::unavailableText());
}

void PatchWidget::discover()
{
    const std::uint32_t universe = shownUniverse();
    const std::uint16_t type = driverTypeOf(universe);
    if (offersRdm(type))
        startRdmDiscovery(universe);
    else if (type == daliType)
        startDaliDiscovery(universe);
}

bool PatchWidget::ensureControllerAssigned()
{
    if (!controllerSerial().isEmpty())
        return true;
    ModelHelperTarget target;
    target.id = 0;
    target.title =
        tr("There is no %1 assigned to the project").arg(ProductConstants::controllerProductName);
    target.text = tr("Discovery requires a %1.").arg(ProductConstants::controllerProductName);
    ModelHelperRunners::run(ModelHelperKind::AssignController, m_engine, target);
    return !controllerSerial().isEmpty();
}

void PatchWidget::startRdmDiscovery(std::uint32_t universeId)
{
    const std::uint16_t type = driverTypeOf(universeId);
    if (!ModelHelperRunners::isAvailable(ModelHelperKind::RdmDiscovery) ||
        !ensureControllerAssigned())
        return;
    // The universe may have gone, or changed its type, while the assign helper ran.
    if (type == 0 || driverTypeOf(universeId) != type)
        return;
    ModelHelperTarget target;
    target.id = universeId;
    ModelHelperRunners::run(ModelHelperKind::RdmDiscovery, m_engine, target);
}

void PatchWidget::startDaliDiscovery(std::uint32_t universeId)
{
    if (!ModelHelperRunners::isAvailable(ModelHelperKind::DaliDiscovery) ||
        !ensureControllerAssigned())
        return;
    if (driverTypeOf(universeId) != daliType)
        return;
    // Highlighting would light fixtures while the discovery addresses them.
    if (LiveOutputManager* live = m_engine.liveOutputManager())
        live->highlightAction()->setChecked(false);
    ModelHelperTarget target;
    target.id = universeId;
    ModelHelperRunners::run(ModelHelperKind::DaliDiscovery, m_engine, target);
}

void PatchWidget::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    m_patchView->onSelectionChanged(deselected, selected);
}

void PatchWidget::resetSelectionAnchor()
{
    m_patchView->resetSelectionAnchor();
}

void PatchWidget::applyDiscoverIcon()
{
    m_discoverAction->setIcon(
        createThemeIcon(u"discover_fixtures",
                        std::initializer_list<ThemeIconVariant>{{QIcon::Normal, QIcon::Off}}));
}

void PatchWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        applyDiscoverIcon();
    TranslatableWidget::changeEvent(event);
}
