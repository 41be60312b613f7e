// Which pages a touch station offers: the fixture page templates of each space or group, the
// project-wide pages, what the welcome page shows and the page the station opens on. A touch
// station keeps a list of them (the configuration uses its first). A value: copied, compared and
// destroyed member by member. Stored inside block 453, always in the newest layout; older
// layouts are read by the stream's archive version.
#pragma once

#include "model/interface/fixture_page_key.h"
#include "model/interface/page_identifier.h"
#include "model/interface/page_template_entry.h"
#include "model/interface/welcome_page_settings.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class InStream;
class OutStream;

class PageSet
{
public:
    using Entries = std::vector<PageTemplateEntry>;
    using FixturePages = std::map<Touch::FixturePageKey, Entries>;

    static constexpr int staticTypeCode() { return 453; }
    // The first text of a new welcome page's zone A (translated).
    static QString welcomeText();

    // Only the Welcome project page; zone A shows "Welcome" with the time, zone B nothing; no
    // default page.
    PageSet();

    // The fields without the block tags. A failed read leaves the page set as it was; what an
    // older layout lacks takes its default.
    void write(OutStream& out) const;
    void read(InStream& in);

    // Whether one of the entries is of the type.
    static bool holdsType(const Entries& entries, Touch::PageTemplateType type);

    // Zone index (0 for zone A, 1 for zone B) -> the image of each zone in Image mode.
    std::map<std::uint8_t, QString> welcomeImages() const;
    // Whether the page names no page, one of the project pages, or a fixture template that its
    // owner's entries hold.
    bool isValidPage(const PageIdentifier& page) const;
    // Clears the default page unless it is valid here.
    void normaliseSelection();

    bool operator==(const PageSet& other) const;
    bool operator!=(const PageSet& other) const { return !(*this == other); }

    FixturePages fixturePages;
    Entries projectPages;
    Touch::WelcomePageSettings welcomePageSettings;
    PageIdentifier defaultPage;

private:
    void readFixturePages(InStream& in);
    static Entries readEntries(InStream& in);
    static void writeEntries(OutStream& out, const Entries& entries);
};
