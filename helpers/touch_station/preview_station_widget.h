// The carousel of theme and skin previews: one large preview at a time with its name below and a
// previous and a next button either side that step, wrapping round, through the rows under one
// parent of an item model. It follows no model signals: its owner sets the root, the current
// index or the roles again after the model changed.
#pragma once

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

class ImageView;
class QAbstractItemModel;
class QAction;
class QLabel;
class QToolButton;

class PreviewStationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewStationWidget(QWidget* parent = nullptr);

    QAbstractItemModel* model() const { return m_model; }
    // Another model starts with an invalid root.
    void setModel(QAbstractItemModel* model);
    QModelIndex rootIndex() const { return m_root; }
    // Row 0 under the new root becomes current and is reported when there is one; otherwise no
    // row is current and nothing is reported or redrawn.
    void setRootIndex(const QModelIndex& root);
    // No row for an index of another parent or one the model does not have.
    void setCurrentIndex(const QModelIndex& index);
    QModelIndex currentIndex() const;
    int currentRow() const { return m_currentRow; }

    void setTextRole(int role);
    void setImageRole(int role);
    // Shown while no row is current.
    void setPlaceholderText(const QString& text);
    QString placeholderText() const { return m_placeholder; }
    void setCaptionVisible(bool visible);

    QAction* previousAction() const { return m_previousAction; }
    QAction* nextAction() const { return m_nextAction; }
    ImageView* imageView() const { return m_imageView; }
    QLabel* caption() const { return m_caption; }

public slots:
    void previous();
    void next();

signals:
    void indexChanged(const QModelIndex& index);

protected:
    void changeEvent(QEvent* event) override;

private:
    int rowCount() const;
    // Keeps row when the model has it under the root (else none); reports and redraws a change.
    void moveTo(int row);
    void refresh();
    // Enables the arrows while they lead to another row.
    void updateSteps();
    void updateIcons();

    QPointer<QAbstractItemModel> m_model;
    QPersistentModelIndex m_root;
    // Set while the root is a row of the model: a root row the model removed then holds no rows.
    bool m_rowRoot = false;
    int m_textRole = Qt::DisplayRole;
    int m_imageRole = Qt::DecorationRole;
    int m_currentRow = -1;
    QString m_placeholder;
    QAction* m_previousAction;
    QAction* m_nextAction;
    ImageView* m_imageView;
    QLabel* m_caption;
};
