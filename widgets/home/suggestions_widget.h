// The home page's getting-started suggestions of the open project, as a row of cards. A click on
// a suggestion with an available walkthrough starts that walkthrough; the context menu ignores a
// suggestion in all projects or in this project, or marks it done.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

#include <memory>

class QMenu;
class QListView;
class QModelIndex;
class QPoint;
class SuggestionLibrary;
class SuggestionItemDelegate;
class SuggestionSortModel;
class TovikAppEngine;

class SuggestionsWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    SuggestionsWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~SuggestionsWidget() override;

    QListView* listView() const { return m_list; }
    // Null while the engine holds no suggestion library.
    SuggestionSortModel* model() const { return m_model; }
    SuggestionItemDelegate* delegate() const { return m_delegate; }

    // The context menu of a row, its three marks checked from the row; null for an invalid
    // index. Toggling an entry changes the mark.
    std::unique_ptr<QMenu> createContextMenu(const QModelIndex& index);

    void retranslate() override;

private:
    void onClicked(const QModelIndex& index);
    void onContextMenuRequested(const QPoint& position);

    TovikAppEngine& m_engine;
    SuggestionLibrary* m_library;
    QListView* m_list;
    SuggestionSortModel* m_model = nullptr;
    SuggestionItemDelegate* m_delegate;
    // The model held no rows when its last reset began (no project was open).
    bool m_filledFromEmpty = false;
};
