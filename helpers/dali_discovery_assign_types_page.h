// Page 10 of the "Discover DALI Ballasts" wizard: the discovered ballasts with their types on
// the left, the DALI ballast types of the library with check boxes on the right; ticking a type
// gives it to the selected ballasts. Leaving the page clears the selection.
#pragma once

#include "widgets/util/helper/helper_page.h"

class DaliDiscoveryHelperEngine;
class QAction;
class QItemSelection;
class QListView;
class QTreeView;
class TovikHeaderLabel;

class AssignDaliBallastTypesPage : public HelperPage
{
    Q_OBJECT

public:
    AssignDaliBallastTypesPage(QWidget* helper, DaliDiscoveryHelperEngine* engine);

    void retranslate() override;
    bool leave(HelperLeaveReason reason) override;

    QAction* selectAllAction() const { return m_selectAll; }
    QListView* ballastList() const { return m_list; }
    QTreeView* typeTree() const { return m_tree; }

private:
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    DaliDiscoveryHelperEngine* m_engine;
    QAction* m_selectAll;
    TovikHeaderLabel* m_header;
    QListView* m_list;
    QTreeView* m_tree;
};
