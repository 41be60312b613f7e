<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en_GB">
<context>
    <name>AnnouncementDatabase</name>
    <message numerus="yes">
        <source>%n unread notification(s)</source>
        <translation>
            <numerusform>%n unread notification</numerusform>
            <numerusform>%n unread notifications</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more unread notification(s)</source>
        <translation>
            <numerusform>%n more unread notification</numerusform>
            <numerusform>%n more unread notifications</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProjectSummaryPropertyModel</name>
    <message numerus="yes">
        <source>%n tag(s)</source>
        <translation>
            <numerusform>%n tag</numerusform>
            <numerusform>%n tags</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scene(s) tagged</source>
        <translation>
            <numerusform>%n scene tagged</numerusform>
            <numerusform>%n scenes tagged</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n interaction(s)</source>
        <translation>
            <numerusform>%n interaction</numerusform>
            <numerusform>%n interactions</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Zelkor::LengthUnit</name>
    <message>
        <source>Millimeters</source>
        <translation>Millimetres</translation>
    </message>
    <message>
        <source>Centimeters</source>
        <translation>Centimetres</translation>
    </message>
    <message>
        <source>Meters</source>
        <translation>Metres</translation>
    </message>
</context>
<context>
    <name>Scheduling::EventSummaryModel</name>
    <message numerus="yes">
        <source>%1, %n minute(s) after %2</source>
        <translation>
            <numerusform>%1, %n minute after %2</numerusform>
            <numerusform>%1, %n minutes after %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) after %1</source>
        <translation>
            <numerusform>%n minute after %1</numerusform>
            <numerusform>%n minutes after %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n minute(s) before %2</source>
        <translation>
            <numerusform>%1, %n minute before %2</numerusform>
            <numerusform>%1, %n minutes before %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) before %1</source>
        <translation>
            <numerusform>%n minute before %1</numerusform>
            <numerusform>%n minutes before %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recurrence(s)</source>
        <translation>
            <numerusform>%n recurrence</numerusform>
            <numerusform>%n recurrences</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s)</source>
        <translation>
            <numerusform>Every day</numerusform>
            <numerusform>Every %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s), stopping after %1</source>
        <translation>
            <numerusform>Every day, stopping after %1</numerusform>
            <numerusform>Every %n days, stopping after %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s) until %1</source>
        <translation>
            <numerusform>Every day until %1</numerusform>
            <numerusform>Every %n days until %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PatchUsageWidget</name>
    <message numerus="yes">
        <source>Used %1 of %n channel(s) (%2%)</source>
        <translation>
            <numerusform>Used %1 of %n channel (%2%)</numerusform>
            <numerusform>Used %1 of %n channels (%2%)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Used %n channel(s)</source>
        <translation>
            <numerusform>Used %n channel</numerusform>
            <numerusform>Used %n channels</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Dectivate LTP preset %1 in space %2</source>
        <translation>Deactivate LTP preset %1 in space %2</translation>
    </message>
    <message>
        <source>Dectivate HTP preset %1 in space %2</source>
        <translation>Deactivate HTP preset %1 in space %2</translation>
    </message>
</context>
<context>
    <name>SelectProtocolHelperPage</name>
    <message numerus="yes">
        <source>%n universe(s)</source>
        <translation>
            <numerusform>%n universe</numerusform>
            <numerusform>%n universes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SetLocationHelperMenuPage</name>
    <message>
        <source>The location is used to calculate sunrise, sunset and daylight savings.</source>
        <translation>The location is used to calculate sunrise, sunset and daylight saving time.</translation>
    </message>
</context>
<context>
    <name>TimelineElementPainterState</name>
    <message>
        <source>Click and drag to create a timeline elements. Press Escape to finish.</source>
        <translation>Click and drag to create timeline elements. Press Escape to finish.</translation>
    </message>
</context>
<context>
    <name>Tovik</name>
    <message>
        <source>Hold Option to create a copy</source>
        <translation>Hold Alt to create a copy</translation>
    </message>
</context>
<context>
    <name>ValidatePatchHelperPage</name>
    <message numerus="yes">
        <source>You need to unpatch %n more channel(s)</source>
        <translation>
            <numerusform>You need to unpatch %n more channel</numerusform>
            <numerusform>You need to unpatch %n more channels</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ValidatePatchUniverseItemDelegate</name>
    <message numerus="yes">
        <source>%n channel(s) used</source>
        <translation>
            <numerusform>%n channel used</numerusform>
            <numerusform>%n channels used</numerusform>
        </translation>
    </message>
</context>
</TS>
