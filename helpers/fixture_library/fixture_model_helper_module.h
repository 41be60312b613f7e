// The fixture library helper's run of pages, shared by "Configure fixture library..." and the
// new-project helper: the working selection of fixture types, the classes the lists offer, the
// online library's checked types and their download, the library's load errors and the pages.
// It applies nothing to the project itself; its owner reads the selection when the user
// finishes. Downloaded types stay installed in the library even when the helper is cancelled.
#pragma once

#include "widgets/util/helper/helper_module.h"

#include "fixture_library/helper/fixture_model_helper_model.h"

#include "model/fixture_model_key.h"

#include <QList>

#include <functional>
#include <vector>

class FixtureLibrary;
class FixtureLibraryErrorsModel;
class FixtureLibraryModel;
class FixtureModel;
class GuiFeatures;
class OnlineFixtureLibrary;
class OnlineFixtureLibraryModel;
class OnlineFixtureModelsPage;
class ProgressHandler;
class QAction;
class QModelIndex;
class SelectFixtureModelsPage;
class TovikAppEngine;

class FixtureModelHelperModule : public HelperModule
{
    Q_OBJECT

public:
    enum PageKey { SelectPage = 0, OnlinePage = 1, DownloadPage = 2, ErrorsPage = 3 };

    // forProject is 1 to configure the open project, 0 to choose the types of new projects.
    FixtureModelHelperModule(HelperWidget* helper, TovikAppEngine& engine, int forProject,
                             const GuiFeatures* features);
    ~FixtureModelHelperModule() override;

    FixtureModelHelperModel& selection() { return m_selection; }
    // The library's tree of installed types; null while the library has no tree model.
    FixtureLibraryModel* libraryModel() const;
    OnlineFixtureLibraryModel* onlineModel() const { return m_onlineModel; }
    OnlineFixtureLibrary* onlineLibrary() const { return m_onlineLibrary; }
    const QList<int>& allowedClasses() const { return m_allowedClasses; }
    FixtureLibraryErrorsModel* errorsModel() const { return m_errorsModel; }
    QAction* showErrorsAction() const { return m_showErrorsAction; }
    int forProject() const { return m_forProject; }
    SelectFixtureModelsPage* selectPage() const { return m_selectPage; }
    OnlineFixtureModelsPage* onlinePage() const { return m_onlinePage; }

    void showSelectPage();
    // Adds Back and Next to the select page while a handler is installed; an empty one removes it.
    void setSelectNextHandler(std::function<void()> handler);

    std::vector<GlobalFixtureModelKey> keysToAdd() const;
    std::vector<GlobalFixtureModelKey> keysToRemove() const;

    // The online types that are checked, in the order they were checked.
    const std::vector<FixtureModelKey>& keysToDownload() const { return m_keysToDownload; }
    // Unchecks every online type and empties the list.
    void clearKeysToDownload();
    // Downloads and installs the checked types one by one. Only a run that was not cancelled
    // selects the installed types that have exactly one patch group and clears the online checks.
    void downloadFixtures(ProgressHandler& progress);

signals:
    void keysToDownloadChanged();

private slots:
    void onOnlineDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

private:
    void createShowErrorsAction();
    void createPages();
    // The installed model of the key (its converted twin first); null when the type could not be
    // fetched or installed.
    const FixtureModel* downloadFixture(const FixtureModelKey& key, ProgressHandler& progress);

    int m_forProject;
    FixtureLibrary* m_library;
    OnlineFixtureLibrary* m_onlineLibrary;
    QList<int> m_allowedClasses;
    FixtureModelHelperModel m_selection;
    OnlineFixtureLibraryModel* m_onlineModel = nullptr;
    FixtureLibraryErrorsModel* m_errorsModel;
    SelectFixtureModelsPage* m_selectPage = nullptr;
    OnlineFixtureModelsPage* m_onlinePage = nullptr;
    QAction* m_showErrorsAction = nullptr;
    std::vector<FixtureModelKey> m_keysToDownload;
};
