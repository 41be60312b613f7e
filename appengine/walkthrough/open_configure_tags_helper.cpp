#include "appengine/walkthrough/open_configure_tags_helper.h"

OpenConfigureTagsHelper::OpenConfigureTagsHelper(TovikAppEngine& engine, QObject* parent)
    : OpenHelperStep(engine, QStringLiteral("configureTagsButton"), "ConfigureTagsHelper", parent)
{
}

OpenConfigureTagsHelper::~OpenConfigureTagsHelper() = default;

QString OpenConfigureTagsHelper::title() const
{
    return tr("Click Configure Tags.");
}
