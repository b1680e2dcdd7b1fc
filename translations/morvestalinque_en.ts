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
<context>
    <name>PhotoImportOutcome</name>
    <message numerus="yes">
        <source>%n file(s) skipped:</source>
        <translation>
            <numerusform>%n file skipped:</numerusform>
            <numerusform>%n files skipped:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>and %n more.</numerusform>
            <numerusform>and %n more.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more, listed in %1.</source>
        <translation>
            <numerusform>and %n more, listed in %1.</numerusform>
            <numerusform>and %n more, listed in %1.</numerusform>
        </translation>
    </message>
</context>
</TS>
