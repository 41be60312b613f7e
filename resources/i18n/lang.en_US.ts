<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_GB">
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
    <name>Archive</name>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Colour First</source>
        <translation>Color First</translation>
    </message>
</context>
<context>
    <name>ColourBlurPresetTemplate</name>
    <message>
        <source>Colour Blur</source>
        <translation>Color Blur</translation>
    </message>
</context>
<context>
    <name>ColourPickerDialog</name>
    <message>
        <source>Colour Picker</source>
        <translation>Color Picker</translation>
    </message>
</context>
<context>
    <name>ColourSamplePresetTemplate</name>
    <message>
        <source>Colour Sample</source>
        <translation>Color Sample</translation>
    </message>
</context>
<context>
    <name>ColourSequenceChasePresetTemplate</name>
    <message>
        <source>Colour Sequence Chase</source>
        <translation>Color Sequence Chase</translation>
    </message>
</context>
<context>
    <name>ColourSequenceHaloPresetTemplate</name>
    <message>
        <source>Colour Sequence Halo</source>
        <translation>Color Sequence Halo</translation>
    </message>
</context>
<context>
    <name>ColourSequencePresetTemplate</name>
    <message>
        <source>Colour Sequence</source>
        <translation>Color Sequence</translation>
    </message>
</context>
<context>
    <name>ColourSequenceWipePresetTemplate</name>
    <message>
        <source>Colour Sequence Wipe</source>
        <translation>Color Sequence Wipe</translation>
    </message>
</context>
<context>
    <name>ColourStormPresetTemplate</name>
    <message>
        <source>Colour Storm</source>
        <translation>Color Storm</translation>
    </message>
</context>
<context>
    <name>Dali</name>
    <message>
        <source>Set active feedback colour</source>
        <comment>Part 332 Feedback Command</comment>
        <translation>Set active feedback color</translation>
    </message>
    <message>
        <source>Set inactive feedback colour</source>
        <comment>Part 332 Feedback Command</comment>
        <translation>Set inactive feedback color</translation>
    </message>
    <message>
        <source>Query inactive feedback colour</source>
        <comment>Part 332 Feedback Command</comment>
        <translation>Query inactive feedback color</translation>
    </message>
    <message>
        <source>Query active feedback colour</source>
        <comment>Part 332 Feedback Command</comment>
        <translation>Query active feedback color</translation>
    </message>
    <message>
        <source>Colour Sensor</source>
        <comment>Part 103 Instance Type</comment>
        <translation>Color Sensor</translation>
    </message>
    <message>
        <source>Set XY Colour</source>
        <comment>TX Command</comment>
        <translation>Set XY Color</translation>
    </message>
    <message>
        <source>Set Colour Temperature</source>
        <comment>TX Command</comment>
        <translation>Set Color Temperature</translation>
    </message>
    <message>
        <source>Set RGBWA Colour</source>
        <comment>TX Command</comment>
        <translation>Set RGBWA Color</translation>
    </message>
</context>
<context>
    <name>FixtureLibrary</name>
    <message>
        <source>Fixture file has an unrecognised extension</source>
        <translation>Fixture file has an unrecognized extension</translation>
    </message>
</context>
<context>
    <name>Function</name>
    <message>
        <source>Colour Temperature</source>
        <translation>Color Temperature</translation>
    </message>
    <message>
        <source>Colour Mode</source>
        <translation>Color Mode</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Colour Mode 2</source>
        <translation>Color Mode 2</translation>
    </message>
    <message>
        <source>Colour 2</source>
        <translation>Color 2</translation>
    </message>
</context>
<context>
    <name>ImageFilePicture</name>
    <message>
        <source>The picture is %1 of %L2 x %L3 pixels, which the program cannot read in this form without holding more than it allows for a picture. Save it as a colour PNG that is not interlaced or as a JPEG, or at a smaller size, and use that file.</source>
        <translation>The picture is %1 of %L2 x %L3 pixels, which the program cannot read in this form without holding more than it allows for a picture. Save it as a color PNG that is not interlaced or as a JPEG, or at a smaller size, and use that file.</translation>
    </message>
</context>
<context>
    <name>PngRowReader</name>
    <message>
        <source>grey</source>
        <translation>gray</translation>
    </message>
    <message>
        <source>colour</source>
        <translation>color</translation>
    </message>
</context>
<context>
    <name>PresetTemplates</name>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Colour count</source>
        <translation>Color count</translation>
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
    <name>QObject</name>
    <message>
        <source>Unrecognised keyword at line %1</source>
        <translation>Unrecognized keyword at line %1</translation>
    </message>
    <message>
        <source>Element dimensions not initialised</source>
        <translation>Element dimensions not initialized</translation>
    </message>
    <message>
        <source>Line %1: Cannot specify warm/cold white with Colour Temperature function</source>
        <translation>Line %1: Cannot specify warm/cold white with Color Temperature function</translation>
    </message>
    <message>
        <source>Line %1: %2 is not a recognised function name</source>
        <translation>Line %1: %2 is not a recognized function name</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Direct Colour</source>
        <translation>Direct Color</translation>
    </message>
    <message>
        <source>Set RGB Colour</source>
        <translation>Set RGB Color</translation>
    </message>
    <message>
        <source>Set Colour Temperature</source>
        <translation>Set Color Temperature</translation>
    </message>
    <message>
        <source>Database not initialised</source>
        <translation>Database not initialized</translation>
    </message>
    <message>
        <source>Create custom scripts for complex behaviours</source>
        <translation>Create custom scripts for complex behaviors</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>Border colour</source>
        <translation>Border color</translation>
    </message>
    <message>
        <source>Border colour (pressed)</source>
        <translation>Border color (pressed)</translation>
    </message>
    <message>
        <source>Button border colour</source>
        <translation>Button border color</translation>
    </message>
    <message>
        <source>Button gradient bottom colour</source>
        <translation>Button gradient bottom color</translation>
    </message>
    <message>
        <source>Button gradient bottom colour (pressed)</source>
        <translation>Button gradient bottom color (pressed)</translation>
    </message>
    <message>
        <source>Button gradient top colour</source>
        <translation>Button gradient top color</translation>
    </message>
    <message>
        <source>Button gradient top colour (pressed)</source>
        <translation>Button gradient top color (pressed)</translation>
    </message>
    <message>
        <source>Button text colour</source>
        <translation>Button text color</translation>
    </message>
    <message>
        <source>Button text style colour</source>
        <translation>Button text style color</translation>
    </message>
    <message>
        <source>Caption text colour</source>
        <translation>Caption text color</translation>
    </message>
    <message>
        <source>Display border colour</source>
        <translation>Display border color</translation>
    </message>
    <message>
        <source>Display gradient bottom colour</source>
        <translation>Display gradient bottom color</translation>
    </message>
    <message>
        <source>Display gradient top colour</source>
        <translation>Display gradient top color</translation>
    </message>
    <message>
        <source>Display text colour</source>
        <translation>Display text color</translation>
    </message>
    <message>
        <source>Display text style colour</source>
        <translation>Display text style color</translation>
    </message>
    <message>
        <source>For %1 named %2, icon is not in a recognised image format</source>
        <translation>For %1 named %2, icon is not in a recognized image format</translation>
    </message>
    <message>
        <source>Gradient bottom colour</source>
        <translation>Gradient bottom color</translation>
    </message>
    <message>
        <source>Gradient bottom colour (pressed)</source>
        <translation>Gradient bottom color (pressed)</translation>
    </message>
    <message>
        <source>Gradient top colour</source>
        <translation>Gradient top color</translation>
    </message>
    <message>
        <source>Gradient top colour (pressed)</source>
        <translation>Gradient top color (pressed)</translation>
    </message>
    <message>
        <source>Handle border colour</source>
        <translation>Handle border color</translation>
    </message>
    <message>
        <source>Handle border colour (pressed)</source>
        <translation>Handle border color (pressed)</translation>
    </message>
    <message>
        <source>Handle gradient bottom colour</source>
        <translation>Handle gradient bottom color</translation>
    </message>
    <message>
        <source>Handle gradient bottom colour (pressed)</source>
        <translation>Handle gradient bottom color (pressed)</translation>
    </message>
    <message>
        <source>Handle gradient top colour</source>
        <translation>Handle gradient top color</translation>
    </message>
    <message>
        <source>Handle gradient top colour (pressed)</source>
        <translation>Handle gradient top color (pressed)</translation>
    </message>
    <message>
        <source>Initialise array tool</source>
        <translation>Initialize array tool</translation>
    </message>
    <message>
        <source>Module icon is not in a recognised image format</source>
        <translation>Module icon is not in a recognized image format</translation>
    </message>
    <message>
        <source>Module initialise handler</source>
        <translation>Module initialize handler</translation>
    </message>
    <message>
        <source>Set Layout Background Colour</source>
        <translation>Set Layout Background Color</translation>
    </message>
    <message>
        <source>Set Layout Grid Colour</source>
        <translation>Set Layout Grid Color</translation>
    </message>
    <message>
        <source>Text background colour</source>
        <translation>Text background color</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Text color</translation>
    </message>
    <message>
        <source>Text colour (pressed)</source>
        <translation>Text color (pressed)</translation>
    </message>
    <message>
        <source>Text shadow colour</source>
        <translation>Text shadow color</translation>
    </message>
    <message>
        <source>Track border colour</source>
        <translation>Track border color</translation>
    </message>
    <message>
        <source>Track gradient bottom colour</source>
        <translation>Track gradient bottom color</translation>
    </message>
    <message>
        <source>Track gradient top colour</source>
        <translation>Track gradient top color</translation>
    </message>
    <message>
        <source>Value text colour</source>
        <translation>Value text color</translation>
    </message>
</context>
<context>
    <name>SingleColourPresetTemplate</name>
    <message>
        <source>Single Colour</source>
        <translation>Single Color</translation>
    </message>
</context>
<context>
    <name>TovikCommandLineArguments</name>
    <message>
        <source>Enable flavour &lt;flavour&gt;.</source>
        <translation>Enable flavor &lt;flavor&gt;.</translation>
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
    <name>ConfigureNodeChecklistPage</name>
    <message>
        <source>The security settings on %1 need to be initialised before it can be used.</source>
        <translation>The security settings on %1 need to be initialized before it can be used.</translation>
    </message>
    <message>
        <source>The security needs initialising.</source>
        <translation>The security needs initializing.</translation>
    </message>
    <message>
        <source>The security has been initialised.</source>
        <translation>The security has been initialized.</translation>
    </message>
</context>
<context>
    <name>PrepareControllerHelperModule</name>
    <message>
        <source>Initialising security...</source>
        <translation>Initializing security...</translation>
    </message>
</context>
<context>
    <name>SecurityInitialisationPage</name>
    <message>
        <source>%1 is uninitialised.</source>
        <translation>%1 is uninitialized.</translation>
    </message>
    <message>
        <source>The security settings need to be initialised before it can be used.</source>
        <translation>The security settings need to be initialized before it can be used.</translation>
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
            <numerusform>This event will end when the active tag for this behavior is next scheduled to change, or when the behavior&apos;s timeout is reached</numerusform>
            <numerusform>These events will end when the active tag for this behavior is next scheduled to change, or when the behavior&apos;s timeout is reached</numerusform>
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
    <message>
        <source>Colour</source>
        <translation>Color</translation>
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
    <name>AboutHelperActions</name>
    <message>
        <source>View licences</source>
        <translation>View licenses</translation>
    </message>
</context>
<context>
    <name>AutoAssignDaliBallastTypesPage</name>
    <message>
        <source>Customise the type assignment</source>
        <translation>Customize the type assignment</translation>
    </message>
</context>
<context>
    <name>CheckedDeviceItemDelegate</name>
    <message>
        <source>Security is uninitialised</source>
        <translation>Security is uninitialized</translation>
    </message>
</context>
<context>
    <name>ColourPicker</name>
    <message>
        <source>Intensity of the colour: the brightest of its red, green and blue</source>
        <translation>Intensity of the color: the brightest of its red, green and blue</translation>
    </message>
</context>
<context>
    <name>ConfigureControllerHelper</name>
    <message>
        <source>Initialising security...</source>
        <translation>Initializing security...</translation>
    </message>
</context>
<context>
    <name>DaliController</name>
    <message>
        <source>Failed to programme ballast</source>
        <translation>Failed to program ballast</translation>
    </message>
</context>
<context>
    <name>DaliDiscoveryStartPage</name>
    <message>
        <source>The security settings of %1 need to be initialised before it can be used.</source>
        <translation>The security settings of %1 need to be initialized before it can be used.</translation>
    </message>
</context>
<context>
    <name>DeviceReadinessChain</name>
    <message>
        <source>The security settings of %1 need to be initialised before it can be used.</source>
        <translation>The security settings of %1 need to be initialized before it can be used.</translation>
    </message>
</context>
<context>
    <name>EditableFixtureSelector</name>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Select only fixtures that have colour control</source>
        <translation>Select only fixtures that have color control</translation>
    </message>
    <message>
        <source>Select only fixtures that have colour temperature control</source>
        <translation>Select only fixtures that have color temperature control</translation>
    </message>
    <message>
        <source>Select only fixtures that have intensity control, and no CT or colour control</source>
        <translation>Select only fixtures that have intensity control, and no CT or color control</translation>
    </message>
</context>
<context>
    <name>FixturePagePropertyWidget</name>
    <message>
        <source>Override the colour and intensity of colour fixtures.</source>
        <translation>Override the color and intensity of color fixtures.</translation>
    </message>
</context>
<context>
    <name>HttpReply</name>
    <message>
        <source>Cancelled</source>
        <translation>Canceled</translation>
    </message>
</context>
<context>
    <name>IntensityEditorCardWidget</name>
    <message>
        <source>Intensity of the selected fixtures: how far they are dimmed up, whatever their colour</source>
        <translation>Intensity of the selected fixtures: how far they are dimmed up, whatever their color</translation>
    </message>
</context>
<context>
    <name>LicenceDocument</name>
    <message>
        <source>End User Licence Agreement</source>
        <translation>End User License Agreement</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>Licenses</translation>
    </message>
    <message>
        <source>Open Source Licences</source>
        <translation>Open Source Licenses</translation>
    </message>
</context>
<context>
    <name>PropertyModelFormWidget</name>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Maximum colour temperature</source>
        <translation>Maximum color temperature</translation>
    </message>
    <message>
        <source>Minimum colour temperature</source>
        <translation>Minimum color temperature</translation>
    </message>
</context>
<context>
    <name>ReloadControllerFirmwareFinishPage</name>
    <message>
        <source>The upload was cancelled.</source>
        <translation>The upload was canceled.</translation>
    </message>
</context>
<context>
    <name>ResetAllLightingLevelsComponent</name>
    <message>
        <source>Set scene recall behaviour</source>
        <translation>Set scene recall behavior</translation>
    </message>
</context>
<context>
    <name>SelectBehaviour</name>
    <message>
        <source>Select a behaviour for the tag set.</source>
        <translation>Select a behavior for the tag set.</translation>
    </message>
    <message>
        <source>There are some predefined behaviours that determine which tag is active.</source>
        <translation>There are some predefined behaviors that determine which tag is active.</translation>
    </message>
</context>
<context>
    <name>SelectBehaviourPage</name>
    <message>
        <source>Select a behaviour for the tags</source>
        <translation>Select a behavior for the tags</translation>
    </message>
</context>
<context>
    <name>SetDaliMinMaxCtCommand</name>
    <message>
        <source>Set DALI Maximum Colour Temperature</source>
        <translation>Set DALI Maximum Color Temperature</translation>
    </message>
    <message>
        <source>Set DALI Minimum Colour Temperature</source>
        <translation>Set DALI Minimum Color Temperature</translation>
    </message>
</context>
<context>
    <name>SpacePropertiesWidget</name>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>StyleHelper</name>
    <message>
        <source>Show Left Colour Tag</source>
        <translation>Show Left Color Tag</translation>
    </message>
    <message>
        <source>Show Right Colour Tag</source>
        <translation>Show Right Color Tag</translation>
    </message>
</context>
<context>
    <name>TagSetColourComponent</name>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Set tag colour</source>
        <translation>Set tag color</translation>
    </message>
</context>
<context>
    <name>Touch</name>
    <message>
        <source>Colour Override</source>
        <translation>Color Override</translation>
    </message>
</context>
<context>
    <name>TovikColourSwatchWidget</name>
    <message>
        <source>Save the current colour to the swatch</source>
        <translation>Save the current color to the swatch</translation>
    </message>
</context>
<context>
    <name>WelcomeOptionsPage</name>
    <message>
        <source>Customise your Welcome page with text, images, and widgets.</source>
        <translation>Customize your Welcome page with text, images, and widgets.</translation>
    </message>
</context>
<context>
    <name>ZelkorS3::MultipartUploadHandle</name>
    <message>
        <source>Cancelled</source>
        <translation>Canceled</translation>
    </message>
</context>
<context>
    <name>ZelkorS3::SinglePartUploadHandle</name>
    <message>
        <source>Cancelled</source>
        <translation>Canceled</translation>
    </message>
</context>
<context>
    <name>PresetTemplates::AbstractEditor</name>
    <message>
        <source>Randomise</source>
        <translation>Randomize</translation>
    </message>
</context>
<context>
    <name>PresetTemplates::ElementEditor</name>
    <message>
        <source>Randomise preset parameters</source>
        <translation>Randomize preset parameters</translation>
    </message>
</context>
<context>
    <name>TimelineElementPainter</name>
    <message>
        <source>Randomise</source>
        <translation>Randomize</translation>
    </message>
</context>
<context>
    <name>TovikTimelineElEditor</name>
    <message>
        <source>Randomise</source>
        <translation>Randomize</translation>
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
    <name>OverridesPage</name>
    <message>
        <source>Colour override</source>
        <translation>Color override</translation>
    </message>
    <message>
        <source>Colour temperature</source>
        <translation>Color temperature</translation>
    </message>
    <message>
        <source>%1: colour override</source>
        <translation>%1: color override</translation>
    </message>
    <message>
        <source>%1: colour temperature</source>
        <translation>%1: color temperature</translation>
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
<context>
    <name>PresetTemplates</name>
    <message>
        <source>Anticlockwise</source>
        <translation>Counterclockwise</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Anticlockwise</source>
        <translation>Counterclockwise</translation>
    </message>
</context>
</TS>
