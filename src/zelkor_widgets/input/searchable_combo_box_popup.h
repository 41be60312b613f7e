// The popup of a searchable combo box: a search field over a list of the combo box's items,
// seen through a case-insensitive filter proxy. The indexes it reports belong to the combo box's
// own model.
#pragma once

#include <QAbstractItemView>
#include <QWidget>

class QComboBox;
class QSortFilterProxyModel;
class SearchField;
class ShrinkWrappedListView;

class SearchableComboBoxPopup : public QWidget
{
    Q_OBJECT

public:
    explicit SearchableComboBoxPopup(QComboBox* comboBox);

    void setHeightFollowsContent(int flag);
    void setSpacing(int spacing);
    void setSourceModel(QAbstractItemModel* model);
    void selectSourceIndex(const QModelIndex& sourceIndex, QAbstractItemView::ScrollHint hint);

    // Opens over the combo box (top-left corner at the combo box's), at least as wide as it,
    // no taller than the room from there down to the bottom of the available rectangle.
    static QRect placement(const QPoint& comboTopLeft, int comboWidth, const QSize& popupSize,
                           const QRect& available);

    SearchField* searchField() const { return m_searchField; }
    ShrinkWrappedListView* list() const { return m_list; }
    QSortFilterProxyModel* proxy() const { return m_proxy; }

public slots:
    void setFilterText(const QString& text);

signals:
    void itemSelected(const QModelIndex& sourceIndex);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleSearchKey(QKeyEvent* event);
    void chooseCurrent(Qt::ItemFlags required);

    SearchField* m_searchField;
    ShrinkWrappedListView* m_list;
    QSortFilterProxyModel* m_proxy;
    QComboBox* m_comboBox;
};
