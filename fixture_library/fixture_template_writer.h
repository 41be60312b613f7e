// Writes a `FixtureTemplateParameters` record as a fixture template file (stream version 3).
// A source of manufacturer 100 found in the library is named by its UUID ("sourceUuid"), any
// other source by its key text ("sourceKey"). A start corner or flow direction outside 0-3
// cannot be written: `checkParameters` names it, and a save of such a record fails.
#pragma once

#include "fixture_library/fixture_template_parameters.h"
#include "fixture_library/xml_streamer.h"

#include <QCoreApplication>

class FixtureLibrary;

class FixtureTemplateWriter : public XmlStreamer<FixtureTemplateParameters>
{
    Q_DECLARE_TR_FUNCTIONS(FixtureTemplateWriter)

public:
    static constexpr std::uint32_t currentStreamVersion = 3;

    explicit FixtureTemplateWriter(const FixtureLibrary* library);

    void read(QXmlStreamReader&, FixtureTemplateParameters&) override {}
    void write(QXmlStreamWriter& writer, const FixtureTemplateParameters& parameters) override;

    // Why the record cannot be written; empty when it can.
    static QString checkParameters(const FixtureTemplateParameters& parameters);

private:
    void writeRootAttributes(QXmlStreamWriter& writer, const FixtureTemplateParameters& parameters);

    const FixtureLibrary* m_library;
};
