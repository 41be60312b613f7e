// The entry lists of the chooser's popup: shrink-wrapped lists that, when asked to make an
// entry visible, keep 30 px of the neighbouring entries in view above and below it.
#pragma once

#include "widgets/scene/preset/preset_template_library_popup.h"

#include "zelkor_widgets/shrink_wrapped_list_view.h"

class PresetTemplateLibraryWidget::Popup::ListView : public ShrinkWrappedListView
{
    Q_OBJECT
public:
    // The room kept around an entry made visible.
    static constexpr int ensureVisibleMargin = 30;

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
};
