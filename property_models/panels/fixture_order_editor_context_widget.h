// The context panel's tool bar while the fixture order editor runs: the "Topology tools..."
// popover, which orders the selected fixtures by their positions, and the editor's Decrement and
// Increment actions. Built once with the context panel; it owns the popover's content.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

#include <memory>

class FixtureOrderShortcutWidget;
class PopoverWidgetAction;
class QToolBar;
class TovikAppEngine;

class FixtureOrderEditorContextWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit FixtureOrderEditorContextWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~FixtureOrderEditorContextWidget() override;

    PopoverWidgetAction* topologyAction() const { return m_topologyAction; }
    FixtureOrderShortcutWidget* shortcutWidget() const { return m_shortcutWidget.get(); }
    QToolBar* toolBar() const { return m_toolBar; }

protected:
    void retranslate() override;
    void changeEvent(QEvent* event) override;

private:
    PopoverWidgetAction* m_topologyAction;
    std::unique_ptr<FixtureOrderShortcutWidget> m_shortcutWidget;
    QToolBar* m_toolBar;
};
