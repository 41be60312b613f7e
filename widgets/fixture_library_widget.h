// The fixture library panel on the fixtures page of the painter panel: the project's fixture
// models as tiles in natural name order, or the text "The fixture library is empty." while the
// project has none. The models come from the engine's fixture model list (member 54, any item
// model whose rows hold the model key under role 258); while that slot is empty the panel lists
// an empty model of its own and shows the empty text.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class FixtureLibraryDelegate;
class FixtureLibraryProxyModel;
class FixtureLibraryView;
class QAbstractItemModel;
class QLabel;
class QStackedWidget;
class TovikAppEngine;

class FixtureLibraryWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    // The engine member that lists the project's fixture models.
    static constexpr int fixtureModelsMember = 54;

    explicit FixtureLibraryWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~FixtureLibraryWidget() override;

    void scrollToTop();
    void retranslate() override;

    FixtureLibraryView* view() const { return m_view; }
    QAbstractItemModel* sourceModel() const { return m_source; }

private:
    void updatePage();

    TovikAppEngine& m_engine;
    FixtureLibraryView* m_view = nullptr;
    QWidget* m_emptyPage = nullptr;
    QLabel* m_emptyLabel = nullptr;
    QStackedWidget* m_pages = nullptr;
    QAbstractItemModel* m_source = nullptr;
    FixtureLibraryProxyModel* m_proxy = nullptr;
    FixtureLibraryDelegate* m_delegate = nullptr;
};
