// The fixture library helper's first page: a segmented control switches between the selected
// types, the generic types and a search of the installed library, all over the one selection.
// Below them a button offers the online library and another the library's load errors.
#pragma once

#include "widgets/util/helper/helper_page.h"

class CardButton;
class FixtureModelHelperModule;
class GenericFixtureModelsView;
class OnlineLibraryButton;
class QStackedWidget;
class SearchFixtureModelsWidget;
class SelectedFixtureModelsView;
class TovikSegmentedControl;
class TovikTitleLabel;

class SelectFixtureModelsPage : public HelperPage
{
    Q_OBJECT

public:
    SelectFixtureModelsPage(QWidget* helper, FixtureModelHelperModule* module);

    void retranslate() override;

    TovikSegmentedControl* segments() const { return m_segments; }
    OnlineLibraryButton* onlineButton() const { return m_onlineButton; }
    CardButton* errorsButton() const { return m_errorsButton; }
    SelectedFixtureModelsView* selectedView() const { return m_selectedView; }
    GenericFixtureModelsView* genericView() const { return m_genericView; }
    SearchFixtureModelsWidget* searchWidget() const { return m_searchWidget; }

signals:
    void requestOnlineSearch(const QString& text);

private:
    void createWidgets();
    void updateHighlight();
    // The card's detail line; the card shows one exactly when the description is not empty.
    static void setDescription(CardButton* button, const QString& description);

    FixtureModelHelperModule* m_module;
    TovikTitleLabel* m_title = nullptr;
    TovikSegmentedControl* m_segments = nullptr;
    OnlineLibraryButton* m_onlineButton = nullptr;
    CardButton* m_errorsButton = nullptr;
    SelectedFixtureModelsView* m_selectedView = nullptr;
    GenericFixtureModelsView* m_genericView = nullptr;
    SearchFixtureModelsWidget* m_searchWidget = nullptr;
    QStackedWidget* m_stack = nullptr;
};
