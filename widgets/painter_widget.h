// The painter panel, the content of the main window's "Add..." popover: a main page of cards
// (scenes, media, fixtures, space, groups, devices) and sub-pages for fixtures, devices, scenes
// and groups, each headed by a Back card. The Space card switches the space painter, the Media
// card imports media files. Every change of page ends the active painter; a sub-page stays open
// only while the context is its own; each opening of its pop-up starts on the main page unless
// a painter is active; the Devices and Media cards follow their GUI features.
// The station, scene and remote-device libraries, the group actions and the fixture library
// helper belong to later parts of the application and are placeholders that say so.
#pragma once

#include "appengine/gui_feature_listener.h"
#include "appengine/tovik_context_manager.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class CardButton;
class FileDialogs;
class FixtureLibraryWidget;
class PopoverWidget;
class SceneLibraryWidget;
class StationLibraryWidget;
class QAction;
class ShrinkWrappedStackedWidget;
class StateAction;
class TovikAppEngine;

class PainterWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public GuiFeatureListener
{
    Q_OBJECT
public:
    // The GUI features the panel follows.
    static constexpr int stationsFeature = 41;
    static constexpr int mediaFeature = 7;

    // Imports the chosen media files as one undo step. The undo commands install it at start-up
    // (registerUndoEngineServices); while none is installed nothing is imported.
    using MediaImport = std::function<void(TovikAppEngine& engine, const QStringList& paths)>;
    static void setMediaImport(MediaImport import);

    // The 18 file patterns the media dialog offers, in order.
    static const QStringList& mediaFilePatterns();
    // "Media files (" the patterns joined by blanks ")", translated.
    static QString mediaFileFilter();

    explicit PainterWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~PainterWidget() override;

    // Closes the popover that holds the panel, asks for media files and imports them.
    void importMedia();
    void scrollLibrariesToTop();
    // Back to the main page of cards; invokable for the walkthroughs below the window's layer.
    Q_INVOKABLE void showMainPage();
    void retranslate() override;
    void updateIcons();

    // The dialogs the media import asks with; tests answer them.
    void setFileDialogs(std::unique_ptr<FileDialogs> dialogs);

    QAction* fixturesAction() const { return m_fixturesAction; }
    QAction* groupsAction() const { return m_groupsAction; }
    QAction* devicesAction() const { return m_devicesAction; }
    QAction* scenesAction() const { return m_scenesAction; }
    StateAction* spacesAction() const { return m_spacesAction; }
    QAction* mediaAction() const { return m_mediaAction; }
    QAction* backAction() const { return m_backAction; }
    ShrinkWrappedStackedWidget* pages() const { return m_pages; }
    QWidget* mainPage() const { return m_mainPage; }
    QWidget* fixturesPage() const { return m_fixturesPage; }
    QWidget* groupsPage() const { return m_groupsPage; }
    QWidget* devicesPage() const { return m_devicesPage; }
    QWidget* scenesPage() const { return m_scenesPage; }
    FixtureLibraryWidget* fixtureLibrary() const { return m_fixtureLibrary; }
    SceneLibraryWidget* sceneLibrary() const { return m_sceneLibrary; }
    StationLibraryWidget* stationLibrary() const { return m_stationLibrary; }

protected:
    void featuresChanged() override;
    bool event(QEvent* event) override;

private:
    void createActions();
    void createPages();
    QWidget* createMainPage();
    QWidget* createFixturesPage();
    QWidget* createDevicesPage();
    QWidget* createScenesPage();
    QWidget* createGroupsPage();
    CardButton* createCard(QAction* action, bool withIcon, bool withArrow, QWidget* parent);
    CardButton* createBackButton(QWidget* parent);
    QWidget* createPlaceholder(const QString& text, QWidget* parent);
    void onContextChanged(TovikContext context);
    void onPageChanged();
    // The pop-up that shows the panel; null while none does.
    PopoverWidget* holdingPopover() const;
    void closeHoldingPopover();

    TovikAppEngine& m_engine;
    QAction* m_fixturesAction = nullptr;
    QAction* m_groupsAction = nullptr;
    QAction* m_devicesAction = nullptr;
    QAction* m_scenesAction = nullptr;
    StateAction* m_spacesAction = nullptr;
    QAction* m_mediaAction = nullptr;
    QAction* m_backAction = nullptr;
    ShrinkWrappedStackedWidget* m_pages = nullptr;
    QWidget* m_mainPage = nullptr;
    QWidget* m_fixturesPage = nullptr;
    FixtureLibraryWidget* m_fixtureLibrary = nullptr;
    SceneLibraryWidget* m_sceneLibrary = nullptr;
    StationLibraryWidget* m_stationLibrary = nullptr;
    QWidget* m_groupsPage = nullptr;
    QWidget* m_devicesPage = nullptr;
    QWidget* m_scenesPage = nullptr;
    // Stand-ins for the actions of later parts: the fixture library helper and the two group
    // creations. They exist, are disabled and say why.
    QAction* m_configureLibraryAction = nullptr;
    QAction* m_createEmptyGroupAction = nullptr;
    QAction* m_createGroupFromSelectionAction = nullptr;
    std::unique_ptr<FileDialogs> m_fileDialogs;
};
