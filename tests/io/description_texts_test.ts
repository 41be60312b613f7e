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
