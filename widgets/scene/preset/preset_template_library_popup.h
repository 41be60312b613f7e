// The chooser's popup: a tool bar with the page segments (presets, scenes, media) and the
// Back, Filter... and Reset actions, one list per kind of entry and a list of effect-style tags
// whose checks narrow the presets page, and a status line with the number of results or of
// hidden presets. A click or Return on an entry selects it in the combo box.
#pragma once

#include "widgets/scene/preset/preset_template_library_widget.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QPersistentModelIndex>
#include <QWidget>

class CheckedItemDelegate;
class QAction;
class QLabel;
class QListView;
class ShrinkWrappedListView;
class ShrinkWrappedStackedWidget;
class TovikSegmentedControl;

namespace PresetTemplates {
class TagModel;
}

class PresetTemplateLibraryWidget::Popup : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    class ListView;
    enum Page { PresetsPage = 0, ScenesPage = 1, MediaPage = 2, FilterPage = 3 };

    Popup(const TovikPresetLibrary& library, PresetTemplateLibraryWidget* comboBox);
    ~Popup() override;

    int page() const { return m_page; }
    int hiddenCount() const { return m_hiddenCount; }
    void setPage(int page);
    void setScenesAllowed(bool allowed);
    void setCurrentEntry(const QModelIndex& index) { m_currentEntry = index; }
    // Selects the current entry in its kind's list.
    void showItem();
    void showPageOfItem();
    void activateCurrent();

    TovikPresetLibrarySortFilterModel* presetsModel() const { return m_presetsModel; }
    TovikPresetLibrarySortFilterModel* scenesModel() const { return m_scenesModel; }
    TovikPresetLibrarySortFilterModel* mediaModel() const { return m_mediaModel; }
    PresetTemplates::TagModel* tagModel() const { return m_tagModel; }
    TovikSegmentedControl* segments() const { return m_segments; }
    QAction* segmentsAction() const { return m_segmentsAction; }
    QAction* backAction() const { return m_backAction; }
    QAction* filterAction() const { return m_filterAction; }
    QAction* resetAction() const { return m_resetAction; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QListView* listOfPage(int page) const;

    void retranslate() override;

signals:
    void itemSelected(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TovikPresetLibrarySortFilterModel* makeModel(int kinds);
    ListView* makeList(QAbstractItemModel* model);
    void reloadTags();
    void updateHiddenCount();
    void updateSegments();
    void updateActions();
    void updateStatus();
    void updateIcons();

    const TovikPresetLibrary& m_library;
    int m_page = PresetsPage;
    int m_hiddenCount = 0;
    bool m_scenesAllowed = false;
    TovikPresetLibrarySortFilterModel* m_presetsModel;
    TovikPresetLibrarySortFilterModel* m_scenesModel;
    TovikPresetLibrarySortFilterModel* m_mediaModel;
    PresetTemplates::TagModel* m_tagModel;
    QPersistentModelIndex m_currentEntry;
    PresetTemplateLibraryWidget* m_comboBox;
    TovikSegmentedControl* m_segments;
    ListView* m_presetsList = nullptr;
    ListView* m_scenesList = nullptr;
    ListView* m_mediaList = nullptr;
    ShrinkWrappedListView* m_tagList = nullptr;
    ShrinkWrappedStackedWidget* m_stack = nullptr;
    CheckedItemDelegate* m_tagDelegate = nullptr;
    QLabel* m_statusLabel = nullptr;
    QAction* m_segmentsAction = nullptr;
    QAction* m_backAction;
    QAction* m_filterAction;
    QAction* m_resetAction;
};
