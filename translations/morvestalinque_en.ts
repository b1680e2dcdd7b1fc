<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ImportPlanText</name>
    <message numerus="yes">
        <source>%n to add</source>
        <translation>
            <numerusform>%n to add</numerusform>
            <numerusform>%n to add</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to update (row(s) %1)</source>
        <translation>
            <numerusform>%n to update (row %1)</numerusform>
            <numerusform>%n to update (rows %1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n winner(s) kept as recorded (row(s) %1)</source>
        <translation>
            <numerusform>%n winner kept as recorded (row %1)</numerusform>
            <numerusform>%n winners kept as recorded (rows %1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unchanged</source>
        <translation>
            <numerusform>%n unchanged</numerusform>
            <numerusform>%n unchanged</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n repeated id(s) (row(s) %1)</source>
        <translation>
            <numerusform>%n repeated id (row %1)</numerusform>
            <numerusform>%n repeated ids (rows %1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blank row(s) (row(s) %1)</source>
        <translation>
            <numerusform>%n blank row (row %1)</numerusform>
            <numerusform>%n blank rows (rows %1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) without a name (row(s) %1)</source>
        <translation>
            <numerusform>%n row without a name (row %1)</numerusform>
            <numerusform>%n rows without a name (rows %1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) with cells over %2 characters, shown cut (row(s) %1)</source>
        <translation>
            <numerusform>%n row with cells over %2 characters, shown cut (row %1)</numerusform>
            <numerusform>%n rows with cells over %2 characters, shown cut (rows %1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n added</source>
        <translation>
            <numerusform>%n added</numerusform>
            <numerusform>%n added</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n updated</source>
        <translation>
            <numerusform>%n updated</numerusform>
            <numerusform>%n updated</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n winner(s) kept as recorded</source>
        <translation>
            <numerusform>%n winner kept as recorded</numerusform>
            <numerusform>%n winners kept as recorded</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped: %1</source>
        <translation>
            <numerusform>%n skipped: %1</numerusform>
            <numerusform>%n skipped: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 is the name of %n people, all kept (ids %2)</source>
        <extracomment>%1 a name, %2 the ids that carry it; all of them are imported.</extracomment>
        <translation>
            <numerusform>%1 is the name of %n people, all kept (ids %2)</numerusform>
            <numerusform>%1 is the name of %n people, all kept (ids %2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n repeated id(s)</source>
        <translation>
            <numerusform>%n repeated id</numerusform>
            <numerusform>%n repeated ids</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blank row(s)</source>
        <translation>
            <numerusform>%n blank row</numerusform>
            <numerusform>%n blank rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n without a name</source>
        <translation>
            <numerusform>%n without a name</numerusform>
            <numerusform>%n without a name</numerusform>
        </translation>
    </message>
</context>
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
<context>
    <name>StaffPhotoMatchText</name>
    <message numerus="yes">
        <source>%n with a photo</source>
        <translation>
            <numerusform>%n with a photo</numerusform>
            <numerusform>%n with a photo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photo file(s) not found, not added: %1</source>
        <translation>
            <numerusform>%n photo file not found, not added: %1</numerusform>
            <numerusform>%n photo files not found, not added: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) in the folder fit nobody on the list: %1</source>
        <translation>
            <numerusform>%n picture in the folder fits nobody on the list: %1</numerusform>
            <numerusform>%n pictures in the folder fit nobody on the list: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s) of the library are on no list and stay as they are</source>
        <translation>
            <numerusform>%n photo of the library is on no list and stays as it is</numerusform>
            <numerusform>%n photos of the library are on no list and stay as they are</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n without a photo, not added (row(s) %1)</source>
        <translation>
            <numerusform>%n without a photo, not added (row %1)</numerusform>
            <numerusform>%n without a photo, not added (rows %1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 fits %n people, not used</source>
        <extracomment>%1 a picture&apos;s file name; it is given to nobody.</extracomment>
        <translation>
            <numerusform>%1 fits %n person, not used</numerusform>
            <numerusform>%1 fits %n people, not used</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 fits %n people, not used (rows %2)</source>
        <extracomment>%1 a picture&apos;s file name, %2 the rows of the people it fits; it is given to nobody.</extracomment>
        <translation>
            <numerusform>%1 fits %n person, not used (rows %2)</numerusform>
            <numerusform>%1 fits %n people, not used (rows %2)</numerusform>
        </translation>
    </message>
</context>
</TS>
