#include "helpers/configure_tags/configure_tag_widget.h"

#include "helpers/configure_tags/components/tag_name_component.h"
#include "helpers/configure_tags/components/tag_number_component.h"

#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/object_display_names.h"
#include "model/tag.h"

#include "archive/const_object_ptr.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

constexpr int tagNumberArray = 47;

} // namespace

ConfigureTagWidget::ConfigureTagWidget(TovikAppEngine& engine, bool withNumber, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_layout(new QVBoxLayout(this)), m_grid(new QGridLayout),
      m_name(std::make_unique<TagNameComponent>())
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(m_grid);
    if (withNumber)
        m_number = std::make_unique<TagNumberComponent>();
    for (FormComponent* component :
         {static_cast<FormComponent*>(m_name.get()), static_cast<FormComponent*>(m_number.get())}) {
        if (!component)
            continue;
        component->setUndoManager(undoManager());
        component->addToGridLayout(m_grid);
        component->retranslate();
    }
    if (m_number)
        setTabOrder(m_name->editor(), m_number->editor());
}

ConfigureTagWidget::~ConfigureTagWidget() = default;

TovikUndoManager* ConfigureTagWidget::undoManager() const
{
    return engineUndoManager(m_engine);
}

void ConfigureTagWidget::retranslate()
{
    m_name->retranslate();
    if (m_number)
        m_number->retranslate();
}

void ConfigureTagWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_name->editor()->setFocus(Qt::OtherFocusReason);
    m_name->selectAll();
}

void ConfigureTagWidget::selectTag(std::int32_t tagId)
{
    if (tagId < 0)
        return;
    const auto tag = Archive::ConstObjectPtr<Tag>::find(std::uint32_t(tagId));
    if (!tag)
        return;
    const auto tagSet =
        Archive::ConstObjectPtr<TagSet>::find(UsageTracker::getTagSetForTag(std::uint32_t(tagId)));
    if (!tagSet || tagSet->type() != tagSetType())
        return;
    m_tagId = tagId;
    setTag(tagId);
}

void ConfigureTagWidget::refreshTag()
{
    refresh(m_tagId);
}

void ConfigureTagWidget::bindNameAndNumber(std::int32_t tagId)
{
    m_name->setObjectId(tagId);
    if (!m_number)
        return;
    m_number->setNumberKind(tagNumberArray);
    m_number->setNumberScope(int(UsageTracker::getTagSetForTag(std::uint32_t(tagId))));
    m_number->setObjectId(tagId);
}

void ConfigureTagWidget::refreshNameAndNumber(std::int32_t tagId)
{
    if (tagId < 0)
        return;
    const auto tag = Archive::ConstObjectPtr<Tag>::find(std::uint32_t(tagId));
    if (!tag)
        return;
    bool defaulted = false;
    const QString name = tagDisplayName(std::uint32_t(tagId), &defaulted);
    m_name->setPlaceholderText(tagDefaultName(*tag));
    m_name->setValue(defaulted ? QVariant() : QVariant(name));
    if (m_number)
        m_number->setValue(QVariant::fromValue(std::uint32_t(tag->userObjectId().number())));
}
