// The fixture library helper's run of pages, shared by "Configure fixture library..." and the
// new-project helper: the working selection of fixture types, the classes the lists offer, the
// library's load errors and the select page. It applies nothing itself; its owner reads the
// selection when the user finishes.
#pragma once

#include "widgets/util/helper/helper_module.h"

#include "fixture_library/helper/fixture_model_helper_model.h"

#include <QList>

#include <functional>
#include <vector>

class FixtureLibrary;
class FixtureLibraryErrorsModel;
class FixtureLibraryModel;
class GuiFeatures;
class QAction;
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
    const QList<int>& allowedClasses() const { return m_allowedClasses; }
    FixtureLibraryErrorsModel* errorsModel() const { return m_errorsModel; }
    QAction* showErrorsAction() const { return m_showErrorsAction; }
    int forProject() const { return m_forProject; }
    SelectFixtureModelsPage* selectPage() const { return m_selectPage; }

    void showSelectPage();
    // Adds Back and Next to the select page while a handler is installed; an empty one removes it.
    void setSelectNextHandler(std::function<void()> handler);

    std::vector<GlobalFixtureModelKey> keysToAdd() const;
    std::vector<GlobalFixtureModelKey> keysToRemove() const;

private:
    void createShowErrorsAction();
    void createPages();

    int m_forProject;
    FixtureLibrary* m_library;
    QList<int> m_allowedClasses;
    FixtureModelHelperModel m_selection;
    FixtureLibraryErrorsModel* m_errorsModel;
    SelectFixtureModelsPage* m_selectPage = nullptr;
    QAction* m_showErrorsAction = nullptr;
};
