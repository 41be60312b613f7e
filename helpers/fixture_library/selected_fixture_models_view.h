// The "Selected" view of the fixture library helper: the selected fixture types sorted by name,
// each with a delete action unless the project uses it, or a note when there are none.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class FixtureModelHelperModule;
class QListView;
class QStackedWidget;
class SelectedFixtureModelDelegate;
class TovikSubtitleLabel;

class SelectedFixtureModelsView : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    SelectedFixtureModelsView(FixtureModelHelperModule* module, QWidget* parent);

    void retranslate() override;

    QListView* list() const { return m_list; }
    SelectedFixtureModelDelegate* delegate() const { return m_delegate; }
    bool isEmptyShown() const;

protected:
    bool event(QEvent* event) override;

private slots:
    void updateEmptyState();

private:
    FixtureModelHelperModule* m_module;
    TovikSubtitleLabel* m_emptyLabel;
    QWidget* m_emptyPage;
    QListView* m_list;
    QStackedWidget* m_stack;
    SelectedFixtureModelDelegate* m_delegate;
};
