<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>GreetingPanel</name>
    <message>
        <source>Good morning</source>
        <translation>Guten Morgen</translation>
    </message>
</context>
<context>
    <name>ZelkorSlider</name>
    <message>
        <source>Double-click handle for default value. Hold Alt to disable snapping to default value.</source>
        <translation>Doppelklick auf den Griff für den Standardwert. Alt halten, um das Einrasten abzuschalten.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
</context>
<context>
    <name>SearchField</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
</TS>
