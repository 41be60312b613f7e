// A page with a header over a tree view without a header row: clicks report the index and its
// data for the page's data role, selection changes report the selected indexes.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QMetaObject>
#include <QModelIndex>
#include <QModelIndexList>
#include <QString>
#include <QVariant>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QTreeView;
class TovikHeaderLabel;

class HelperTreePage : public HelperPage
{
    Q_OBJECT

public:
    explicit HelperTreePage(QWidget* helper);
    ~HelperTreePage() override;

    void setTitle(const QString& title);
    void setDescription(const QString& description);

    QTreeView* view() const { return m_view; }
    // Installs the model, deletes the previous selection model and follows the new one.
    void setModel(QAbstractItemModel* model);
    void setItemDelegate(QAbstractItemDelegate* delegate);
    void setSelectionMode(int mode);
    void expandAll();

    // The role whose data activated carries; set by concrete pages.
    int dataRole = Qt::DisplayRole;

signals:
    void clicked(const QModelIndex& index);
    void activated(QVariant value);
    void selectionChanged(const QModelIndexList& selected);

private:
    void onClicked(const QModelIndex& index);

    TovikHeaderLabel* m_header = nullptr;
    QTreeView* m_view = nullptr;
    QMetaObject::Connection m_selectionConnection;
};
