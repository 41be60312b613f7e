// The first page of the interactions helper: every interaction of the project, sorted by its
// text, with Add, Edit and Delete. Adding and editing are handed to the binding editor; Delete
// asks for confirmation and pushes one command for every selected interaction.
#pragma once

#include "widgets/object_view_action_interface.h"
#include "widgets/util/helper/helper_page.h"

#include "zelkor_core/containers/bitvector.h"

class IntegrationBindingEditor;
class ObjectViewWidget;
class QAction;
class QModelIndex;
class QSortFilterProxyModel;
class TovikAppEngine;
class TovikTitleLabel;

class IntegrationBindingsListPage : public HelperPage, public ObjectViewActionInterface
{
    Q_OBJECT

public:
    IntegrationBindingsListPage(QWidget* helper, TovikAppEngine& engine,
                                IntegrationBindingEditor* editor);
    ~IntegrationBindingsListPage() override;

    void retranslate() override;
    void retranslateAddAction(QAction* action) override;
    void retranslateEditAction(QAction* action) override;
    void retranslateDeleteAction(QAction* action) override;
    void retranslateSettingsAction(QAction* action) override;

    ObjectViewWidget* view() const { return m_view; }
    TovikTitleLabel* title() const { return m_title; }
    const bitvector& selectedIds() const { return m_selectedIds; }

private:
    void onRowsChanged();
    void updateTitle();
    void onSelectionChanged();
    void editSelected();
    void deleteSelected();
    void onDoubleClicked(const QModelIndex& index);
    QAction* editAction() const;
    QAction* deleteAction() const;

    TovikAppEngine& m_engine;
    IntegrationBindingEditor* m_editor;
    QSortFilterProxyModel* m_proxy;
    TovikTitleLabel* m_title;
    ObjectViewWidget* m_view;
    bitvector m_selectedIds;
};
