// A page with a header over a list view: clicks report the index and its data for the page's
// data role, selection changes report the selected indexes.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QMetaObject>
#include <QModelIndex>
#include <QModelIndexList>
#include <QString>
#include <QVariant>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QListView;
class QVBoxLayout;
class TovikHeaderLabel;

class HelperListPage : public HelperPage
{
    Q_OBJECT

public:
    explicit HelperListPage(QWidget* helper);
    HelperListPage(QWidget* helper, std::unique_ptr<HelperUndoManager> undoManager);
    ~HelperListPage() override;

    void setTitle(const QString& title);
    void setDescription(const QString& description);

    QListView* view() const { return m_view; }
    // Installs the model, deletes the previous selection model and follows the new one.
    void setModel(QAbstractItemModel* model);
    void setItemDelegate(QAbstractItemDelegate* delegate);
    void setSelectionMode(int mode);
    void setRootIndex(const QModelIndex& index);
    void setModelColumn(int column);
    // 0 above the header, 1 between header and list, 2 directly below the list, 3 at the end.
    void insertWidget(int position, QWidget* widget);

    // The role whose data activated carries; set by concrete pages.
    int dataRole = Qt::DisplayRole;

signals:
    void clicked(const QModelIndex& index);
    void activated(QVariant value);
    void selectionChanged(const QModelIndexList& selected);

private:
    void build();
    void onClicked(const QModelIndex& index);

    TovikHeaderLabel* m_header = nullptr;
    QListView* m_view = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QMetaObject::Connection m_selectionConnection;
};
