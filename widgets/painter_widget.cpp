#include "widgets/painter_widget.h"

#include "widgets/panel_factories.h"

#include "widgets/arrow_icons.h"
#include "widgets/card_button.h"
#include "widgets/engine_model_action.h"
#include "widgets/fixture_library_widget.h"
#include "widgets/line_widget.h"
#include "widgets/scene_library_widget.h"
#include "widgets/station_library_widget.h"
#include "widgets/theme_icons.h"

#include "appengine/gui_features_manager.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/space_painter_state.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_widgets/file_dialogs.h"
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"
#include "zelkor_widgets/state_action.h"

#include "zelkor_core/painting_helpers.h"
#include "zelkor_core/zelkor_state.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

PainterWidget::MediaImport& installedMediaImport()
{
    static PainterWidget::MediaImport import;
    return import;
}

// The 10-pixel gap between the card groups of the main page.
QSpacerItem* createPainterSpacer()
{
    return new QSpacerItem(0, scaledPixels(10), QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QVBoxLayout* createPageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The text of a placeholder page or action, kept for retranslation.
const char* const remoteDeviceLibraryText =
    QT_TRANSLATE_NOOP("PainterWidget", "The remote device library is not available yet.");

} // namespace

void PainterWidget::setMediaImport(MediaImport import)
{
    installedMediaImport() = std::move(import);
}

const QStringList& PainterWidget::mediaFilePatterns()
{
    static const QStringList patterns = {
        QStringLiteral("*.asf"),   QStringLiteral("*.avi"),   QStringLiteral("*.divx"),
        QStringLiteral("*.dv"),    QStringLiteral("*.f4v"),   QStringLiteral("*.flv"),
        QStringLiteral("*.m2v"),   QStringLiteral("*.m4v"),   QStringLiteral("*.mov"),
        QStringLiteral("*.mp2"),   QStringLiteral("*.mp4"),   QStringLiteral("*.mpe"),
        QStringLiteral("*.mpeg2"), QStringLiteral("*.mpeg4"), QStringLiteral("*.mpg"),
        QStringLiteral("*.wmv"),   QStringLiteral("*.jpg"),   QStringLiteral("*.jpeg")};
    return patterns;
}

QString PainterWidget::mediaFileFilter()
{
    return tr("Media files") + QStringLiteral(" (") + mediaFilePatterns().join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

PainterWidget::PainterWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), GuiFeatureListener(engine.guiFeaturesManager()), m_engine(engine),
      m_fileDialogs(std::make_unique<FileDialogs>())
{
    createActions();
    createPages();
    updateIcons();
    connect(&engine.contextManager(), &TovikContextManager::contextChanged, this,
            &PainterWidget::onContextChanged);
    setFeatureWatched(stationsFeature, true);
    setFeatureWatched(mediaFeature, true);
    m_devicesAction->setVisible(!isFeatureDisabled(stationsFeature));
    m_mediaAction->setVisible(!isFeatureDisabled(mediaFeature));
}

PainterWidget::~PainterWidget() = default;

void PainterWidget::createActions()
{
    m_fixturesAction = new QAction(this);
    m_groupsAction = new QAction(this);
    m_devicesAction = new QAction(this);
    m_scenesAction = new QAction(this);
    m_spacesAction = new StateAction(m_engine.stateMachine().spacePainter(), this);
    m_mediaAction = new QAction(this);
    m_backAction = new QAction(this);

    // The space painter is entered from "Select" and left back to it.
    m_spacesAction->setEventTypes(ActivateSpacePainterEvent::type(),
                                  DeactivateSpacePainterEvent::type());
    connect(m_spacesAction, &StateAction::aboutToPostEvent, this,
            [this] { m_engine.contextManager().setContext(5); });

    connect(m_fixturesAction, &QAction::triggered, this,
            [this] { m_pages->setCurrentWidget(m_fixturesPage); });
    connect(m_devicesAction, &QAction::triggered, this,
            [this] { m_pages->setCurrentWidget(m_devicesPage); });
    connect(m_scenesAction, &QAction::triggered, this,
            [this] { m_pages->setCurrentWidget(m_scenesPage); });
    connect(m_groupsAction, &QAction::triggered, this,
            [this] { m_pages->setCurrentWidget(m_groupsPage); });
    connect(m_backAction, &QAction::triggered, this,
            [this] { m_pages->setCurrentWidget(m_mainPage); });
    connect(m_mediaAction, &QAction::triggered, this, &PainterWidget::importMedia);

    m_configureLibraryAction = new QAction(this);
    m_createEmptyGroupAction =
        engineModelAction(m_engine, spacePropertyModelMember, createEmptyGroupAction);
    if (!m_createEmptyGroupAction)
        m_createEmptyGroupAction = new QAction(this);
    m_createGroupFromSelectionAction =
        engineModelAction(m_engine, fixturePropertyModelMember, createGroupFromSelectionAction);
    if (!m_createGroupFromSelectionAction)
        m_createGroupFromSelectionAction = new QAction(this);
    for (QAction* placeholder :
         {m_configureLibraryAction, m_createEmptyGroupAction, m_createGroupFromSelectionAction})
        if (placeholder->parent() == this)
            placeholder->setEnabled(false);
    // The panel's own action runs the engine's "Configure fixture library..." launch action.
    constexpr int configureFixtureLibraryLaunch = 1;
    if (isEngineHelperLaunchActionAvailable(m_engine, configureFixtureLibraryLaunch)) {
        m_configureLibraryAction->setEnabled(true);
        connect(m_configureLibraryAction, &QAction::triggered, this, [this] {
            if (QAction* launch = engineHelperLaunchAction(m_engine, configureFixtureLibraryLaunch))
                launch->trigger();
        });
    }
}

void PainterWidget::createPages()
{
    m_mainPage = createMainPage();
    m_fixturesPage = createFixturesPage();
    m_devicesPage = createDevicesPage();
    m_scenesPage = createScenesPage();
    m_groupsPage = createGroupsPage();

    m_pages = new ShrinkWrappedStackedWidget(this);
    m_pages->setFullSizeOrientations(Qt::Horizontal);
    for (QWidget* page : {m_mainPage, m_fixturesPage, m_devicesPage, m_scenesPage, m_groupsPage})
        m_pages->addWidget(page);
    m_pages->setCurrentWidget(m_mainPage);
    connect(m_pages, &QStackedWidget::currentChanged, this, &PainterWidget::onPageChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_pages);
}

QWidget* PainterWidget::createMainPage()
{
    auto* page = new QWidget(this);
    QVBoxLayout* layout = createPageLayout(page);
    CardButton* scenes = createCard(m_scenesAction, true, true, page);
    scenes->setObjectName(QStringLiteral("scenePainterButton"));
    layout->addWidget(scenes);
    layout->addWidget(createCard(m_mediaAction, true, false, page));
    layout->addItem(createPainterSpacer());
    layout->addWidget(new LineWidget(page));
    layout->addItem(createPainterSpacer());
    CardButton* fixtures = createCard(m_fixturesAction, true, true, page);
    fixtures->setObjectName(QStringLiteral("fixturePainterButton"));
    layout->addWidget(fixtures);
    CardButton* space = createCard(m_spacesAction, true, false, page);
    space->setObjectName(QStringLiteral("spacePainterButton"));
    layout->addWidget(space);
    layout->addWidget(createCard(m_groupsAction, true, true, page));
    layout->addItem(createPainterSpacer());
    layout->addWidget(new LineWidget(page));
    layout->addItem(createPainterSpacer());
    layout->addWidget(createCard(m_devicesAction, true, true, page));
    layout->addStretch();
    return page;
}

QWidget* PainterWidget::createFixturesPage()
{
    auto* page = new QWidget(this);
    QVBoxLayout* layout = createPageLayout(page);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(createBackButton(page), 1);
    auto* configure = new QToolButton(page);
    const int side = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    configure->setIconSize(QSize(side, side));
    configure->setDefaultAction(m_configureLibraryAction);
    // The helper opens over the main window, so the popover goes first: at the click, as its
    // helper starts only once the event loop runs again. Closed at the press, the popover hid
    // the button before the release, and the click never came.
    connect(configure, &QToolButton::clicked, this, &PainterWidget::closeHoldingPopover);
    top->addWidget(configure);
    layout->addLayout(top);
    m_fixtureLibrary = new FixtureLibraryWidget(m_engine, page);
    m_fixtureLibrary->setObjectName(QStringLiteral("fixtureLibraryWidget"));
    layout->addWidget(m_fixtureLibrary, 1);
    return page;
}

QWidget* PainterWidget::createDevicesPage()
{
    auto* page = new QWidget(this);
    QVBoxLayout* layout = createPageLayout(page);
    layout->addWidget(createBackButton(page));
    m_stationLibrary = new StationLibraryWidget(m_engine, page);
    m_stationLibrary->setObjectName(QStringLiteral("stationLibraryWidget"));
    layout->addWidget(m_stationLibrary);
    QWidget* library = createPanel(PanelSlot::RemoteDeviceLibrary, m_engine, page);
    if (!library)
        library = createPlaceholder(QString::fromLatin1(remoteDeviceLibraryText), page);
    library->setObjectName(QStringLiteral("remoteDeviceLibraryWidget"));
    layout->addWidget(library);
    return page;
}

QWidget* PainterWidget::createScenesPage()
{
    auto* page = new QWidget(this);
    QVBoxLayout* layout = createPageLayout(page);
    layout->addWidget(createBackButton(page));
    m_sceneLibrary = new SceneLibraryWidget(m_engine, page);
    m_sceneLibrary->setObjectName(QStringLiteral("sceneLibraryWidget"));
    layout->addWidget(m_sceneLibrary, 1);
    return page;
}

QWidget* PainterWidget::createGroupsPage()
{
    auto* page = new QWidget(this);
    QVBoxLayout* layout = createPageLayout(page);
    layout->addWidget(createBackButton(page));
    layout->addWidget(createCard(m_createEmptyGroupAction, false, false, page));
    layout->addWidget(createCard(m_createGroupFromSelectionAction, false, false, page));
    layout->addStretch();
    return page;
}

CardButton* PainterWidget::createCard(QAction* action, bool withIcon, bool withArrow,
                                      QWidget* parent)
{
    auto* card = new CardButton(parent);
    card->cardStyle().size = CardStyle::Compact;
    CardStyle::Options options;
    if (withIcon)
        options |= CardStyle::ShowDecoration;
    if (withArrow)
        options |= CardStyle::ShowArrow;
    card->cardStyle().options = options;
    card->setDefaultAction(action);
    return card;
}

CardButton* PainterWidget::createBackButton(QWidget* parent)
{
    CardButton* back = createCard(m_backAction, true, false, parent);
    back->setIconSize(QSize(18, 18));
    return back;
}

QWidget* PainterWidget::createPlaceholder(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The untranslated text is the key; retranslate sets the shown text.
    label->setProperty("placeholderText", text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setEnabled(false);
    return label;
}

void PainterWidget::retranslate()
{
    StyleHooks::setActionText(m_fixturesAction, tr("Fixtures"),
                              tr("Add fixtures to the canvas or project"));
    StyleHooks::setActionText(m_devicesAction, tr("Devices"), tr("Add devices to the canvas"));
    StyleHooks::setActionText(m_scenesAction, tr("Scenes"), tr("Add scenes to the canvas"));
    StyleHooks::setActionText(m_spacesAction, tr("Space"), tr("Define spaces on the canvas"));
    StyleHooks::setActionText(m_groupsAction, tr("Groups"), tr("Add groups to the project"));
    StyleHooks::setActionText(m_mediaAction, tr("Media"), tr("Import media to use as a preset"));
    StyleHooks::setActionText(m_backAction, tr("Back"), QString());
    StyleHooks::setActionText(m_configureLibraryAction, tr("Configure fixture library..."),
                              tr("Add or remove fixture types used in the project"));
    // The space model's action has its own texts.
    if (m_createEmptyGroupAction->parent() == this)
        StyleHooks::setActionText(m_createEmptyGroupAction, tr("Create empty group"),
                                  tr("Creating groups is not available yet."));
    // The fixture model's action has its own texts.
    if (m_createGroupFromSelectionAction->parent() == this)
        StyleHooks::setActionText(m_createGroupFromSelectionAction,
                                  tr("Create group from selection"),
                                  tr("Creating groups is not available yet."));
    for (QLabel* label : findChildren<QLabel*>()) {
        const QVariant key = label->property("placeholderText");
        if (key.isValid())
            label->setText(tr(key.toString().toLatin1().constData()));
    }
}

void PainterWidget::updateIcons()
{
    const std::initializer_list<ThemeIconVariant> normal = {{QIcon::Normal, QIcon::Off}};
    m_fixturesAction->setIcon(createThemeIcon(u"fixtures", normal));
    m_devicesAction->setIcon(createThemeIcon(u"stations", normal));
    m_scenesAction->setIcon(createThemeIcon(u"scenes", normal));
    m_spacesAction->setIcon(createThemeIcon(u"spaces", normal));
    m_groupsAction->setIcon(createThemeIcon(u"groups", normal));
    m_mediaAction->setIcon(createThemeIcon(u"media", normal));
    m_configureLibraryAction->setIcon(
        createThemeIcon(u"settings", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
    // A left-pointing arrow, 18 pixels square.
    m_backAction->setIcon(arrowIcon(3, 18, palette(), devicePixelRatioF()));
}

void PainterWidget::setFileDialogs(std::unique_ptr<FileDialogs> dialogs)
{
    if (dialogs)
        m_fileDialogs = std::move(dialogs);
}

void PainterWidget::importMedia()
{
    // The window the popover is shown over: once closed, the popover hands the panel back to
    // its owner and the panel is no longer inside that window.
    QWidget* const dialogParent = window();
    closeHoldingPopover();
    const FileDialogLocation location{QStringLiteral("File/LastMedia"),
                                      QStandardPaths::MoviesLocation, QString()};
    const QStringList paths = m_fileDialogs->getOpenFilePaths(
        dialogParent, location, QString(), tr("Import Media"), mediaFileFilter());
    if (paths.isEmpty())
        return;
    if (const MediaImport& import = installedMediaImport())
        import(m_engine, paths);
}

void PainterWidget::scrollLibrariesToTop()
{
    m_fixtureLibrary->scrollToTop();
    m_stationLibrary->scrollToTop();
}

void PainterWidget::showMainPage()
{
    m_pages->setCurrentWidget(m_mainPage);
}

void PainterWidget::featuresChanged()
{
    // The main page first, so that no sub-page of a hidden card stays open with its painter.
    m_pages->setCurrentWidget(m_mainPage);
    m_devicesAction->setVisible(!isFeatureDisabled(stationsFeature));
    m_mediaAction->setVisible(!isFeatureDisabled(mediaFeature));
}

bool PainterWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        updateIcons();
        return true;
    }
    // Each opening of the pop-up that holds the panel starts on the main page, unless a painter
    // armed on a sub-page is still active: the page change would end it, and with it an array
    // being laid out.
    if (event->type() == QEvent::Show && !event->spontaneous() && holdingPopover()) {
        const ZelkorState* painting = m_engine.stateMachine().painter();
        if (!painting || !painting->active())
            m_pages->setCurrentWidget(m_mainPage);
    }
    return TranslatableWidget::event(event);
}

void PainterWidget::onContextChanged(TovikContext context)
{
    QWidget* own = nullptr;
    switch (context) {
    case 1:
        own = m_fixturesPage;
        break;
    case 2:
        own = m_groupsPage;
        break;
    case 3:
        own = m_devicesPage;
        break;
    case 4:
        own = m_scenesPage;
        break;
    default:
        break;
    }
    if (m_pages->currentWidget() != own)
        m_pages->setCurrentWidget(m_mainPage);
}

void PainterWidget::onPageChanged()
{
    m_engine.stateMachine().postEvent(new ExitPainterEvent);
}

PopoverWidget* PainterWidget::holdingPopover() const
{
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (auto* popover = dynamic_cast<PopoverWidget*>(ancestor))
            return popover;
    return nullptr;
}

void PainterWidget::closeHoldingPopover()
{
    // Only a popover that shows the panel is closed, with the ones above it.
    if (holdingPopover())
        PopoverWidget::closePopoverContaining(this);
}
