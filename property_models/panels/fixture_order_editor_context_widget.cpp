#include "property_models/panels/fixture_order_editor_context_widget.h"

#include "property_models/panels/fixture_order_shortcut_widget.h"

#include "plan/fixture_order_editor.h"

#include "widgets/theme_icons.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include "zelkor_widgets/action_tool_tip.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int fixtureOrderEditorMember = 79;

FixtureOrderEditor* engineOrderEditor(TovikAppEngine& engine)
{
    EngineService* service = engine.service(fixtureOrderEditorMember);
    return dynamic_cast<FixtureOrderEditor*>(service);
}

} // namespace

FixtureOrderEditorContextWidget::FixtureOrderEditorContextWidget(TovikAppEngine& engine,
                                                                 QWidget* parent)
    : TranslatableWidget(parent), m_topologyAction(new PopoverWidgetAction(this)),
      m_toolBar(new QToolBar(this))
{
    m_topologyAction->setSide(Qt::TopEdge);
    FixtureOrderEditor* editor = engineOrderEditor(engine);
    m_shortcutWidget = std::make_unique<FixtureOrderShortcutWidget>(editor);
    m_topologyAction->setWidget(m_shortcutWidget.get());

    m_toolBar->addAction(m_topologyAction);
    m_toolBar->addSeparator();
    if (editor) {
        m_toolBar->addAction(editor->decrementAction());
        m_toolBar->addAction(editor->incrementAction());
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addStretch(1);
    m_topologyAction->setIcon(QIcon(themeIconPath(QStringLiteral("magic_wand"))));
}

FixtureOrderEditorContextWidget::~FixtureOrderEditorContextWidget()
{
    // The popover content goes before the action that shows it.
    m_topologyAction->setWidget(nullptr);
}

void FixtureOrderEditorContextWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        m_topologyAction->setIcon(QIcon(themeIconPath(QStringLiteral("magic_wand"))));
    TranslatableWidget::changeEvent(event);
}

void FixtureOrderEditorContextWidget::retranslate()
{
    setActionText(m_topologyAction, tr("Topology tools..."),
                  tr("Automatically create the effect order based on their position on the "
                     "canvas"));
}
