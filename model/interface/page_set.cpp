#include "model/interface/page_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

const Archive::ModelFactoryRegistrar pageSetRegistrar(PageSet::staticTypeCode(),
                                                      &Archive::newInstance<PageSet>);

// Archive versions at which the page set's layout changed.
constexpr quint16 lastVersionWithBarePageKeys = 697;
constexpr quint16 lastVersionDroppingFixturePages = 370;
constexpr quint16 lastVersionWithPageValues = 432;
constexpr quint16 firstVersionWithDefaultPage = 431;
constexpr quint16 lastVersionWithoutWelcomePage = 441;
constexpr quint16 firstVersionWithWelcomeSettings = 443;
constexpr quint16 lastVersionWithEmptyWelcomeZone = 463;

Touch::WelcomePageZoneSettings welcomeZone()
{
    return Touch::WelcomePageZoneSettings(Touch::WelcomePageZoneMode::TextAndTime,
                                          QVariant(PageSet::welcomeText()));
}

} // namespace

QString PageSet::welcomeText()
{
    return QCoreApplication::translate("QObject", "Welcome");
}

PageSet::PageSet() : projectPages{PageTemplateEntry(Touch::PageTemplateType::Welcome, {})}
{
    welcomePageSettings.zoneA = welcomeZone();
}

void PageSet::writeEntries(OutStream& out, const Entries& entries)
{
    out.writeOpeningTag(Archive::Codes::Vector, true);
    out << static_cast<quint32>(entries.size());
    for (const PageTemplateEntry& entry : entries)
        entry.write(out);
    out.writeClosingTag(Archive::Codes::Vector);
}

PageSet::Entries PageSet::readEntries(InStream& in)
{
    Entries entries;
    in.readOpeningTag(Archive::Codes::Vector);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        PageTemplateEntry entry;
        entry.read(in);
        entries.push_back(entry);
    }
    in.readClosingTag(Archive::Codes::Vector);
    return entries;
}

void PageSet::write(OutStream& out) const
{
    out.writeOpeningTag(Archive::Codes::Map, true);
    out << static_cast<quint32>(fixturePages.size());
    for (const auto& page : fixturePages) {
        out << static_cast<quint8>(page.first.kind) << static_cast<quint32>(page.first.id);
        writeEntries(out, page.second);
    }
    out.writeClosingTag(Archive::Codes::Map);
    writeEntries(out, projectPages);
    Archive::writeValue(out, defaultPage);
    Archive::writeValue(out, welcomePageSettings);
}

void PageSet::readFixturePages(InStream& in)
{
    fixturePages.clear();
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        quint8 kind = Touch::FixturePageKey::SpaceOwner;
        quint32 id = 0;
        if (in.version > lastVersionWithBarePageKeys)
            in >> kind;
        in >> id;
        Archive::StreamDetail::checkElement(in);
        Entries entries = readEntries(in);
        // A key met again keeps the entries read first.
        fixturePages.emplace(Touch::FixturePageKey(kind, id), std::move(entries));
    }
    in.readClosingTag(Archive::Codes::Map);
}

void PageSet::read(InStream& in)
{
    // Read into a new page set, so that a failed read leaves this one as it was and what an
    // older layout lacks takes its default.
    PageSet pages;
    pages.readFixturePages(in);
    pages.projectPages = readEntries(in);
    if (in.version <= lastVersionWithPageValues) {
        std::vector<quint32> dropped;
        Archive::readValue(in, dropped);
    }
    if (in.version <= lastVersionDroppingFixturePages)
        pages.fixturePages.clear();
    if (in.version >= firstVersionWithDefaultPage)
        Archive::readValue(in, pages.defaultPage);
    if (in.version <= lastVersionWithoutWelcomePage) {
        const bool hasWelcome = std::any_of(
            pages.projectPages.begin(), pages.projectPages.end(),
            [](const PageTemplateEntry& e) { return e.type == Touch::PageTemplateType::Welcome; });
        if (!hasWelcome)
            pages.projectPages.emplace_back(Touch::PageTemplateType::Welcome,
                                            Touch::PageTemplateOptionFlags());
    }
    if (in.version >= firstVersionWithWelcomeSettings)
        Archive::readValue(in, pages.welcomePageSettings);
    if (in.version <= lastVersionWithEmptyWelcomeZone &&
        pages.welcomePageSettings.zoneA.mode == Touch::WelcomePageZoneMode::Nothing)
        pages.welcomePageSettings.zoneA = welcomeZone();
    *this = std::move(pages);
}

std::map<std::uint8_t, QString> PageSet::welcomeImages() const
{
    std::map<std::uint8_t, QString> images;
    const Touch::WelcomePageZoneSettings* zones[] = {&welcomePageSettings.zoneA,
                                                     &welcomePageSettings.zoneB};
    for (std::uint8_t index = 0; index < 2; ++index) {
        if (zones[index]->mode == Touch::WelcomePageZoneMode::Image)
            images.emplace(index, zones[index]->value.toString());
    }
    return images;
}

bool PageSet::holdsType(const Entries& entries, Touch::PageTemplateType type)
{
    return std::any_of(entries.begin(), entries.end(),
                       [type](const PageTemplateEntry& entry) { return entry.type == type; });
}

bool PageSet::isValidPage(const PageIdentifier& page) const
{
    if (page.namesNoPage())
        return true;
    if (page.isProjectPage())
        return holdsType(projectPages, page.type);
    if (!page.isSpaceFixturePage() && !page.isGroupFixturePage())
        return false;
    const auto owner = fixturePages.find(page.key);
    return owner != fixturePages.end() && holdsType(owner->second, page.type);
}

void PageSet::normaliseSelection()
{
    if (!isValidPage(defaultPage))
        defaultPage.clear();
}

bool PageSet::operator==(const PageSet& other) const
{
    return fixturePages == other.fixturePages && projectPages == other.projectPages &&
           welcomePageSettings == other.welcomePageSettings && defaultPage == other.defaultPage;
}
