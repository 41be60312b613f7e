// The "Search" view of the fixture library helper: a search field over the whole installed
// library shown as a checkable tree bound to the selection. Return in the field is swallowed so
// that it neither finishes the helper nor goes next.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class CheckableFixtureModelItemDelegate;
class FixtureModelHelperModule;
class QTreeView;
class SearchField;
class TovikFixtureLibraryProxyModel;

class SearchFixtureModelsWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    SearchFixtureModelsWidget(FixtureModelHelperModule* module, QWidget* parent);

    QString text() const;
    // A search text is set and nothing of the library matches it.
    bool hasNoResults() const;
    void retranslate() override;

    SearchField* searchField() const { return m_search; }
    QTreeView* tree() const { return m_tree; }

signals:
    void resultsChanged();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged(const QString& text);

    FixtureModelHelperModule* m_module;
    TovikFixtureLibraryProxyModel* m_libraryProxy;
    SearchField* m_search;
    QTreeView* m_tree;
    CheckableFixtureModelItemDelegate* m_delegate;
};
