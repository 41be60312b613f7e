// The fixture library helper's page of the online library: a search field over the online index
// shown as a checkable tree of manufacturers and types. Next downloads the checked types; Cancel
// unchecks them. When no address of the online library is set, or the network is confined to
// this computer, a note under the title says so and nothing is downloaded.
#pragma once

#include "widgets/util/helper/helper_page.h"

class CheckableFixtureModelItemDelegate;
class FixtureModelHelperModule;
class QTreeView;
class SearchField;
class TovikFixtureLibraryProxyModel;
class TovikSubtitleLabel;
class TovikTitleLabel;

class OnlineFixtureModelsPage : public HelperPage
{
    Q_OBJECT

public:
    OnlineFixtureModelsPage(QWidget* helper, FixtureModelHelperModule* module);

    void retranslate() override;
    // At least one online type is checked.
    bool isValid() const override;
    // Clears the search and scrolls to the top; leaving by Cancel also unchecks every type.
    bool leave(HelperLeaveReason reason) override;
    void updateStyle() override;

    void setSearchText(const QString& text);

    SearchField* searchField() const { return m_search; }
    QTreeView* tree() const { return m_tree; }
    TovikSubtitleLabel* note() const { return m_note; }

private:
    void searchTextChanged(const QString& text);
    void updateNextText();
    void updateNote();

    FixtureModelHelperModule* m_module;
    TovikTitleLabel* m_title;
    TovikSubtitleLabel* m_note;
    SearchField* m_search;
    QTreeView* m_tree;
    TovikFixtureLibraryProxyModel* m_proxy;
    CheckableFixtureModelItemDelegate* m_delegate;
};
