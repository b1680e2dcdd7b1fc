<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PhotoCommands</name>
    <message numerus="yes">
        <source>%n error(s), see %1</source>
        <translation>
            <numerusform>%n error(s), see %1</numerusform>
            <numerusform>%n error(s), see %1</numerusform>
        </translation>
    </message>
</context>
</TS>
