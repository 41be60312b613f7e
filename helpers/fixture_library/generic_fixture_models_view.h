// The "Generic" view of the fixture library helper: the library's generic fixture types (those
// of manufacturer 0) as a flat checkable list bound to the selection.
#pragma once

#include <QWidget>

class CheckableFixtureModelProxyModel;
class CheckableFixtureModelItemDelegate;
class FixtureModelHelperModule;
class QListView;
class TovikFixtureLibraryProxyModel;

class GenericFixtureModelsView : public QWidget
{
    Q_OBJECT

public:
    GenericFixtureModelsView(FixtureModelHelperModule* module, QWidget* parent);

    QListView* list() const { return m_list; }

protected:
    bool event(QEvent* event) override;

private slots:
    void updateRootIndex();

private:
    FixtureModelHelperModule* m_module;
    TovikFixtureLibraryProxyModel* m_libraryProxy;
    CheckableFixtureModelProxyModel* m_checkable;
    QListView* m_list;
    CheckableFixtureModelItemDelegate* m_delegate;
};
