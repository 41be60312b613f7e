<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>At startup</source>
        <translation>Beim Start</translation>
    </message>
    <message>
        <source>sunset</source>
        <translation>Sonnenuntergang</translation>
    </message>
    <message>
        <source>New Moon</source>
        <translation>QObject-Neumond</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>HJU Button LED Effect</comment>
        <translation>LED-Aus</translation>
    </message>
    <message>
        <source>Enable</source>
        <comment>Toggle output action summary</comment>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>Toggle output action summary</comment>
        <translation>%2: %1</translation>
    </message>
</context>
<context>
    <name>LunarEvent</name>
    <message>
        <source>New Moon</source>
        <translation>Neumond</translation>
    </message>
</context>
<context>
    <name>AstronomicalEvent</name>
    <message>
        <source>sunrise</source>
        <translation>AstronomicalEvent-Sonnenaufgang</translation>
    </message>
</context>
</TS>
