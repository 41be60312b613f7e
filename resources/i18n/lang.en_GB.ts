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
<context>
    <name>AddDiscoveredKinetOutputsPage</name>
    <message numerus="yes">
        <source>%n KiNET power supply(s) discovered.</source>
        <translation>
            <numerusform>%n KiNET power supply discovered.</numerusform>
            <numerusform>%n KiNET power supplies discovered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConfigureControllerMenuPage</name>
    <message numerus="yes">
        <source>%n user account(s)</source>
        <translation>
            <numerusform>%n user account</numerusform>
            <numerusform>%n user accounts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConfigureTagsHelper</name>
    <message numerus="yes">
        <source>The maximum number of %n scheduled event(s) have already been created.</source>
        <translation>
            <numerusform>The maximum number of %n scheduled event has already been created.</numerusform>
            <numerusform>The maximum number of %n scheduled events has already been created.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The maximum number of %n set(s) of tags have already been created.</source>
        <translation>
            <numerusform>The maximum number of %n set of tags has already been created.</numerusform>
            <numerusform>The maximum number of %n sets of tags has already been created.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The maximum number of %n tag(s) have already been created in the tag set.</source>
        <translation>
            <numerusform>The maximum number of %n tag has already been created in the tag set.</numerusform>
            <numerusform>The maximum number of %n tags has already been created in the tag set.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The maximum number of %n tag(s) have already been created.</source>
        <translation>
            <numerusform>The maximum number of %n tag has already been created.</numerusform>
            <numerusform>The maximum number of %n tags has already been created.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaliDiscoveryDeviceInterface</name>
    <message numerus="yes">
        <source>%n ballast(s) discovered.</source>
        <translation>
            <numerusform>%n ballast discovered.</numerusform>
            <numerusform>%n ballasts discovered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DiscoverKinetOutputsPage</name>
    <message numerus="yes">
        <source>%n KiNET power supplies discovered.</source>
        <translation>
            <numerusform>%n KiNET power supply discovered.</numerusform>
            <numerusform>%n KiNET power supplies discovered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EditEndTimeWidget</name>
    <message numerus="yes">
        <source>This/these event(s) will end when the active scene for this space is next scheduled to change</source>
        <translation>
            <numerusform>This event will end when the active scene for this space is next scheduled to change</numerusform>
            <numerusform>These events will end when the active scene for this space is next scheduled to change</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This/these event(s) will end when the active tag for this behaviour is next scheduled to change, or when the behaviour&apos;s timeout is reached</source>
        <translation>
            <numerusform>This event will end when the active tag for this behaviour is next scheduled to change, or when the behaviour&apos;s timeout is reached</numerusform>
            <numerusform>These events will end when the active tag for this behaviour is next scheduled to change, or when the behaviour&apos;s timeout is reached</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FixtureLibraryErrorsPage</name>
    <message numerus="yes">
        <source>There are %n error(s) in the fixture library.</source>
        <translation>
            <numerusform>There is %n error in the fixture library.</numerusform>
            <numerusform>There are %n errors in the fixture library.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FixturePropertyWidget</name>
    <message numerus="yes">
        <source>%n device(s)</source>
        <translation>
            <numerusform>%n device</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GroupPropertyWidget</name>
    <message numerus="yes">
        <source>%n of them is/are in all of the groups.</source>
        <translation>
            <numerusform>%n of them is in all of the groups.</numerusform>
            <numerusform>%n of them are in all of the groups.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The group contains %n fixture(s).</source>
        <translation>
            <numerusform>The group contains %n fixture.</numerusform>
            <numerusform>The group contains %n fixtures.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The group(s) is/are empty.</source>
        <translation>
            <numerusform>The group is empty.</numerusform>
            <numerusform>The groups are empty.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The groups contain %n fixture(s) in total.</source>
        <translation>
            <numerusform>The groups contain %n fixture in total.</numerusform>
            <numerusform>The groups contain %n fixtures in total.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The groups contain the same %n fixture(s).</source>
        <translation>
            <numerusform>The groups contain the same %n fixture.</numerusform>
            <numerusform>The groups contain the same %n fixtures.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NodeUserEditor</name>
    <message numerus="yes">
        <source>%1 already has the maximum number of %n user account(s).</source>
        <translation>
            <numerusform>%1 already has the maximum number of %n user account.</numerusform>
            <numerusform>%1 already has the maximum number of %n user accounts.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OnlineFixtureModelsPage</name>
    <message numerus="yes">
        <source>Download %n fixture(s)</source>
        <translation>
            <numerusform>Download %n fixture</numerusform>
            <numerusform>Download %n fixtures</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PresetTemplateLibraryWidget::Popup</name>
    <message numerus="yes">
        <source>%n preset(s) hidden</source>
        <translation>
            <numerusform>%n preset hidden</numerusform>
            <numerusform>%n presets hidden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n result(s)</source>
        <translation>
            <numerusform>%n result</numerusform>
            <numerusform>%n results</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RdmDiscoveredDevicesPage</name>
    <message numerus="yes">
        <source>%n device(s) discovered.</source>
        <translation>
            <numerusform>%n device discovered.</numerusform>
            <numerusform>%n devices discovered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RdmDiscoveryDeviceInterface</name>
    <message numerus="yes">
        <source>%n device(s) discovered.</source>
        <translation>
            <numerusform>%n device discovered.</numerusform>
            <numerusform>%n devices discovered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SelectFixtureModelsPage</name>
    <message numerus="yes">
        <source>There are %n error(s)</source>
        <translation>
            <numerusform>There is %n error</numerusform>
            <numerusform>There are %n errors</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TovikOperations</name>
    <message numerus="yes">
        <source>You can only create %n more eDMX output(s) in this project.</source>
        <translation>
            <numerusform>You can only create %n more eDMX output in this project.</numerusform>
            <numerusform>You can only create %n more eDMX outputs in this project.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TypeOfDayTagsWidget</name>
    <message numerus="yes">
        <source>The following day(s) are unassigned: %1.</source>
        <translation>
            <numerusform>The following day is unassigned: %1.</numerusform>
            <numerusform>The following days are unassigned: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UniverseItemDelegate</name>
    <message numerus="yes">
        <source>%n channel(s) used</source>
        <translation>
            <numerusform>%n channel used</numerusform>
            <numerusform>%n channels used</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FixturePropertyModel</name>
    <message>
        <source>Align center (horizontally)</source>
        <translation>Align centre (horizontally)</translation>
    </message>
    <message>
        <source>Align center (vertically)</source>
        <translation>Align centre (vertically)</translation>
    </message>
</context>
<context>
    <name>DownloadProjectControllerPage</name>
    <message>
        <source>No %1(s) online.</source>
        <translation>No %1s online.</translation>
    </message>
</context>
<context>
    <name>DeviceItemDelegate</name>
    <message numerus="yes">
        <source>%n device(s) online</source>
        <translation>
            <numerusform>%n device online</numerusform>
            <numerusform>%n devices online</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GroupPropertyModel</name>
    <message numerus="yes">
        <source>Select the fixtures in the group(s)</source>
        <translation>
            <numerusform>Select the fixtures in the group</numerusform>
            <numerusform>Select the fixtures in the groups</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>You can only add %n more piece(s) of media in this project.</source>
        <translation>
            <numerusform>You can only add %n more piece of media in this project.</numerusform>
            <numerusform>You can only add %n more pieces of media in this project.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the fixture(s)</source>
        <translation>
            <numerusform>the fixture</numerusform>
            <numerusform>the fixtures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fixture(s)</source>
        <translation>
            <numerusform>fixture</numerusform>
            <numerusform>fixtures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the fixture element(s)</source>
        <translation>
            <numerusform>the fixture element</numerusform>
            <numerusform>the fixture elements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fixture element(s)</source>
        <translation>
            <numerusform>fixture element</numerusform>
            <numerusform>fixture elements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the fixture instance(s)</source>
        <translation>
            <numerusform>the fixture instance</numerusform>
            <numerusform>the fixture instances</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fixture instance(s)</source>
        <translation>
            <numerusform>fixture instance</numerusform>
            <numerusform>fixture instances</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the scene(s)</source>
        <translation>
            <numerusform>the scene</numerusform>
            <numerusform>the scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>scene(s)</source>
        <translation>
            <numerusform>scene</numerusform>
            <numerusform>scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the function(s)</source>
        <translation>
            <numerusform>the function</numerusform>
            <numerusform>the functions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>function(s)</source>
        <translation>
            <numerusform>function</numerusform>
            <numerusform>functions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the custom preset(s)</source>
        <translation>
            <numerusform>the custom preset</numerusform>
            <numerusform>the custom presets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>custom preset(s)</source>
        <translation>
            <numerusform>custom preset</numerusform>
            <numerusform>custom presets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the font(s)</source>
        <translation>
            <numerusform>the font</numerusform>
            <numerusform>the fonts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>font(s)</source>
        <translation>
            <numerusform>font</numerusform>
            <numerusform>fonts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the interface(s)</source>
        <translation>
            <numerusform>the interface</numerusform>
            <numerusform>the interfaces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>interface(s)</source>
        <translation>
            <numerusform>interface</numerusform>
            <numerusform>interfaces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the scene(s)</source>
        <translation>
            <numerusform>the scene</numerusform>
            <numerusform>the scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>scene(s)</source>
        <translation>
            <numerusform>scene</numerusform>
            <numerusform>scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the timeline(s)</source>
        <translation>
            <numerusform>the timeline</numerusform>
            <numerusform>the timelines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>timeline(s)</source>
        <translation>
            <numerusform>timeline</numerusform>
            <numerusform>timelines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the trigger(s)</source>
        <translation>
            <numerusform>the trigger</numerusform>
            <numerusform>the triggers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>trigger(s)</source>
        <translation>
            <numerusform>trigger</numerusform>
            <numerusform>triggers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the remote devices(s)</source>
        <translation>
            <numerusform>the remote device</numerusform>
            <numerusform>the remote devices</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>remote device(s)</source>
        <translation>
            <numerusform>remote device</numerusform>
            <numerusform>remote devices</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>power supply(s)</source>
        <translation>
            <numerusform>power supply</numerusform>
            <numerusform>power supplies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the interface(s)</source>
        <translation>
            <numerusform>the interface</numerusform>
            <numerusform>the interfaces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>interface(s)</source>
        <translation>
            <numerusform>interface</numerusform>
            <numerusform>interfaces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the layout(s)</source>
        <translation>
            <numerusform>the layout</numerusform>
            <numerusform>the layouts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>layout(s)</source>
        <translation>
            <numerusform>layout</numerusform>
            <numerusform>layouts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the page(s)</source>
        <translation>
            <numerusform>the page</numerusform>
            <numerusform>the pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>page(s)</source>
        <translation>
            <numerusform>page</numerusform>
            <numerusform>pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the control(s)</source>
        <translation>
            <numerusform>the control</numerusform>
            <numerusform>the controls</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>control(s)</source>
        <translation>
            <numerusform>control</numerusform>
            <numerusform>controls</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the theme(s)</source>
        <translation>
            <numerusform>the theme</numerusform>
            <numerusform>the themes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>theme(s)</source>
        <translation>
            <numerusform>theme</numerusform>
            <numerusform>themes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the folder(s)</source>
        <translation>
            <numerusform>the folder</numerusform>
            <numerusform>the folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>folder(s)</source>
        <translation>
            <numerusform>folder</numerusform>
            <numerusform>folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the universes(s)</source>
        <translation>
            <numerusform>the universes</numerusform>
            <numerusform>the universess</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>universe(s)</source>
        <translation>
            <numerusform>universe</numerusform>
            <numerusform>universes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fixture personality(s)</source>
        <translation>
            <numerusform>fixture personality</numerusform>
            <numerusform>fixture personalities</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the composition(s)</source>
        <translation>
            <numerusform>the composition</numerusform>
            <numerusform>the compositions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>composition(s)</source>
        <translation>
            <numerusform>composition</numerusform>
            <numerusform>compositions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the IO module(s)</source>
        <translation>
            <numerusform>the IO module</numerusform>
            <numerusform>the IO modules</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>IO module(s)</source>
        <translation>
            <numerusform>IO module</numerusform>
            <numerusform>IO modules</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the instance(s)</source>
        <translation>
            <numerusform>the instance</numerusform>
            <numerusform>the instances</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>instance(s)</source>
        <translation>
            <numerusform>instance</numerusform>
            <numerusform>instances</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the space(s)</source>
        <translation>
            <numerusform>the space</numerusform>
            <numerusform>the spaces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>space(s)</source>
        <translation>
            <numerusform>space</numerusform>
            <numerusform>spaces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the tag set(s)</source>
        <translation>
            <numerusform>the tag set</numerusform>
            <numerusform>the tag sets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>tag set(s)</source>
        <translation>
            <numerusform>tag set</numerusform>
            <numerusform>tag sets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the tag(s)</source>
        <translation>
            <numerusform>the tag</numerusform>
            <numerusform>the tags</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>tag(s)</source>
        <translation>
            <numerusform>tag</numerusform>
            <numerusform>tags</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the scene(s)</source>
        <translation>
            <numerusform>the scene</numerusform>
            <numerusform>the scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>scene(s)</source>
        <translation>
            <numerusform>scene</numerusform>
            <numerusform>scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the eDMX pass-through bus(es)</source>
        <translation>
            <numerusform>the eDMX pass-through bus</numerusform>
            <numerusform>the eDMX pass-through buses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>eDMX pass-through bus(es)</source>
        <translation>
            <numerusform>eDMX pass-through bus</numerusform>
            <numerusform>eDMX pass-through buses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You can only create %n more group(s) in this project.</source>
        <translation>
            <numerusform>You can only create %n more group in this project.</numerusform>
            <numerusform>You can only create %n more groups in this project.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You can only create %n more frame array(s) in this project.</source>
        <translation>
            <numerusform>You can only create %n more frame array in this project.</numerusform>
            <numerusform>You can only create %n more frame arrays in this project.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the power supplies</source>
        <translation>
            <numerusform>the power supply</numerusform>
            <numerusform>the power supplies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the fixture personalities</source>
        <translation>
            <numerusform>the fixture personality</numerusform>
            <numerusform>the fixture personalities</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You can only create %1 more %2 in this project.</source>
        <translation>
            <numerusform>You can only create %1 more %2 in this project.</numerusform>
            <numerusform>You can only create %1 more %2 in this project.</numerusform>
        </translation>
    </message>
</context>
</TS>
