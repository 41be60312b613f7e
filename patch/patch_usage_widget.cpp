#include "patch/patch_usage_widget.h"

#include "appengine/patch_usage.h"
#include "appengine/tovik_app_engine.h"

PatchUsageWidget::PatchUsageWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_usage(&engine.patchUsage())
{
    connect(m_usage, &PatchUsage::usageChanged, this, [this] { retranslate(); });
}

void PatchUsageWidget::retranslate()
{
    const std::uint32_t used = m_usage->used();
    const std::uint32_t total = m_usage->total();
    if (total != 0)
        setText(tr("Used %1 of %n channel(s) (%2%)", nullptr, int(total))
                    .arg(used)
                    .arg(std::uint64_t(used) * 100u / total));
    else
        setText(tr("Used %n channel(s)", nullptr, int(used)));
}
