#include "base/CandidateFields.h"
#include "base/PrivacyMask.h"
#include "base/ShownText.h"

#include <QtTest>

// The text a candidate shows on the stage and on the phone pages, and what masking hides of it.
class TestShownAs : public QObject {
    Q_OBJECT

private slots:
    void maskedPhone_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("masked");
        QTest::newRow("mobile") << "13812345678"
                                << "138****5678";
        QTest::newRow("grouped") << "138 1234 5678"
                                 << "138 **** 5678";
        QTest::newRow("dialling code") << "+86 13812345678"
                                       << "+86 1******5678";
        QTest::newRow("landline, dashes") << "010-8765-4321"
                                          << "010-****-4321";
        QTest::newRow("seven digits") << "8765432"
                                      << "***5432";
        QTest::newRow("four digits") << "1234"
                                     << "****";
        QTest::newRow("none") << ""
                              << "";
    }

    void maskedPhone()
    {
        QFETCH(QString, phone);
        QFETCH(QString, masked);
        QCOMPARE(PrivacyMask::phone(phone), masked);
    }

    void maskedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("masked");
        QTest::newRow("two characters") << "张伟"
                                        << "张*";
        QTest::newRow("three characters") << "张三丰"
                                          << "张*丰";
        QTest::newRow("four characters") << "欧阳娜娜"
                                         << "欧**娜";
        QTest::newRow("one character") << "伟"
                                       << "*";
        QTest::newRow("parts of a name") << "买买提·艾力"
                                         << "买**·*力";
        QTest::newRow("blanks around") << " 张伟\u3000"
                                       << "张*";
        QTest::newRow("Latin words") << "John Smith"
                                     << "J*** S****";
        QTest::newRow("hyphenated") << "Anna-Lena Li"
                                    << "A***-**** L*";
        QTest::newRow("accents") << "Zoë Åberg"
                                 << "Z** Å****";
        QTest::newRow("none") << ""
                              << "";
    }

    void maskedName()
    {
        QFETCH(QString, name);
        QFETCH(QString, masked);
        QCOMPARE(PrivacyMask::name(name), masked);
    }

    // The pattern's fields filled in, in full and masked: only name and phone are ever hidden.
    void pattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<CandidateFields>("fields");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("masked");
        const CandidateFields zhang{"E0042", "张伟", "财务部", "13812345678"};
        const CandidateFields noGroup{"E0043", "John Smith", "", ""};
        QTest::newRow("name") << "{name}" << zhang << "张伟"
                              << "张*";
        QTest::newRow("name group") << "{name} {group}" << zhang << "张伟 财务部"
                                    << "张* 财务部";
        QTest::newRow("id name") << "{id} {name}" << zhang << "E0042 张伟"
                                 << "E0042 张*";
        QTest::newRow("all four") << "{id} {name} {group} {phone}" << zhang
                                  << "E0042 张伟 财务部 13812345678"
                                  << "E0042 张* 财务部 138****5678";
        QTest::newRow("own words") << "{name}（{group}）" << zhang << "张伟（财务部）"
                                   << "张*（财务部）";
        QTest::newRow("empty group") << "{name} {group}" << noGroup << "John Smith"
                                     << "J*** S****";
        QTest::newRow("empty id first")
            << "{id} {name}" << CandidateFields{"", "张伟", "", ""} << "张伟"
            << "张*";
        QTest::newRow("unknown field") << "{name} {mail}" << zhang << "张伟 {mail}"
                                       << "张* {mail}";
        QTest::newRow("value like a field")
            << "{name} {group}" << CandidateFields{"", "{group}", "财务部", ""} << "{group} 财务部"
            << "{g****} 财务部";
    }

    void pattern()
    {
        QFETCH(QString, pattern);
        QFETCH(CandidateFields, fields);
        QFETCH(QString, shown);
        QFETCH(QString, masked);
        const ShownText text(pattern);
        QCOMPARE(text.text(fields), shown);
        QCOMPARE(text.maskedText(fields), masked);
    }

    // What the stage shows holds as much as a text entry does, counted in characters.
    void cutToWhatAnEntryHolds()
    {
        const ShownText text(QStringLiteral("{name} {group}"));
        const QString longName = QString(45, QChar(u'张'));
        const QString shown = text.text({"", longName, QStringLiteral("财务部结算中心"), ""});
        QCOMPARE(shown, longName + QStringLiteral(" 财务部结"));
        QCOMPARE(shown.size(), ShownText::maxLength);

        const QString laughs = QString(30, QChar(u' ')).replace(QLatin1Char(' '), "😀");
        QCOMPARE(ShownText().text({"", laughs, "", ""}), laughs); // 30 characters, 60 units
        const QString tooMany = laughs + laughs;
        QCOMPARE(ShownText().text({"", tooMany, "", ""}).toUcs4().size(), ShownText::maxLength);
    }

    void presetsNameFields()
    {
        for (const QString &preset : ShownText::presets())
            QVERIFY2(ShownText(preset).namesAField(), qPrintable(preset));
        QVERIFY(!ShownText(QStringLiteral("Lucky {guest}")).namesAField());
    }
};

QTEST_GUILESS_MAIN(TestShownAs)
#include "tst_shownas.moc"
