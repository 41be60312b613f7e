#include "touch/station_texts.h"

#include <QCoreApplication>

namespace Touch {

namespace {

QString touchText(const char* text)
{
    return QCoreApplication::translate("Touch", text);
}

} // namespace

QString pageTemplateTypeName(PageTemplateType type)
{
    switch (type) {
    case PageTemplateType::SceneRecall:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Scene Recall"));
    case PageTemplateType::IntensityMaster:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Intensity Master"));
    case PageTemplateType::IntensityOverride:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Intensity Override"));
    case PageTemplateType::ColourTemperatureOverride:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Tunable White Override"));
    case PageTemplateType::ColourOverride:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Colour Override"));
    case PageTemplateType::Tags:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Tags"));
    case PageTemplateType::Schedule:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Schedule"));
    case PageTemplateType::Spaces:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Spaces"));
    case PageTemplateType::Welcome:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Welcome"));
    case PageTemplateType::Groups:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Groups"));
    default:
        return QString();
    }
}

QString pageTemplateTypeDescription(PageTemplateType type)
{
    switch (type) {
    case PageTemplateType::Tags:
        return touchText(QT_TRANSLATE_NOOP("Touch", "View and activate tags"));
    case PageTemplateType::Schedule:
        return touchText(QT_TRANSLATE_NOOP("Touch", "View the schedule"));
    case PageTemplateType::Spaces:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Control fixtures in spaces"));
    case PageTemplateType::Welcome:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Introduction page"));
    case PageTemplateType::Groups:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Control fixtures in groups"));
    default:
        return QString();
    }
}

QString welcomePageZoneModeName(WelcomePageZoneMode mode)
{
    switch (mode) {
    case WelcomePageZoneMode::Nothing:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Nothing"));
    case WelcomePageZoneMode::Text:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Text"));
    case WelcomePageZoneMode::TextAndTime:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Text and time"));
    case WelcomePageZoneMode::Image:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Image"));
    case WelcomePageZoneMode::ScenesPanel:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Scene controls"));
    case WelcomePageZoneMode::TagsPanel:
        return touchText(QT_TRANSLATE_NOOP("Touch", "Tag controls"));
    }
    return QString();
}

std::vector<PageTemplateOption> pageTemplateOptions(PageTemplateType type)
{
    if (!isFixtureTemplate(type))
        return {};
    return {FirstOption, SecondOption};
}

} // namespace Touch
