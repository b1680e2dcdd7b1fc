/*
 * Tests the text helpers behind candidate display. PrivacyMask hides parts of phone numbers and
 * names. VisibleText turns invisible and direction-changing characters into visible marks.
 * ShownText fills a pattern of fields and caps its length. Each _data table feeds its slot one row
 * at a time, and the slot compares the result of a single call.
 */
#include "base/CandidateFields.h"
#include "base/PrivacyMask.h"
#include "base/ShownText.h"
#include "base/VisibleText.h"

#include <QtTest>

// The text a candidate shows on the stage and on the phone pages, and what masking hides of it.
class TestShownAs : public QObject {
    Q_OBJECT

private slots:
    // In these rows grouped digits keep their separators, and the last four digits always show.
    // Eleven digits keep the first three and last four; seven digits keep only the last four; four
    // digits are hidden entirely.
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

    // Both sides of each row are trimmed of blanks, including the ideographic space. Chinese names
    // keep the first character, and also the last once there are three or more. Latin names are
    // masked word by word, keeping each first letter. After a hyphen the part is hidden entirely,
    // and separators stay.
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

    // A name as shown: every invisible character a visible mark, the whole isolated when it held
    // one or runs right to left; anything else exactly as stored.
    void visibleName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Wraps text in U+2068 and U+2069, the first-strong isolate and its closing mark.
        const auto isolated = [](const QString &text) {
            return QStringLiteral("\u2068") + text + QStringLiteral("\u2069");
        };
        // Each invisible character becomes ⟨U+hex⟩ in upper case with at least four digits, five
        // for U+E0041.
        QTest::newRow("right-to-left override")
            << "abc\u202Eevil\u202C.txt" << isolated("abc⟨U+202E⟩evil⟨U+202C⟩.txt");
        QTest::newRow("embedding") << "\u202BAnn\u202C" << isolated("⟨U+202B⟩Ann⟨U+202C⟩");
        QTest::newRow("isolates") << "Ann\u2066Lee\u2069 Bo"
                                  << isolated("Ann⟨U+2066⟩Lee⟨U+2069⟩ Bo");
        QTest::newRow("a name's own isolate pair")
            << "\u2068Ann\u2069" << isolated("⟨U+2068⟩Ann⟨U+2069⟩");
        QTest::newRow("marks") << "\u200FAnn\u200E\u061C"
                               << isolated("⟨U+200F⟩Ann⟨U+200E⟩⟨U+061C⟩");
        QTest::newRow("zero-width space") << "Bob\u200BSmith" << isolated("Bob⟨U+200B⟩Smith");
        QTest::newRow("joiner in a Chinese name") << "张\u200D三" << isolated("张⟨U+200D⟩三");
        QTest::newRow("byte order mark")
            << QStringLiteral("\uFEFF李四") << isolated("⟨U+FEFF⟩李四");
        QTest::newRow("word joiner, soft hyphen")
            << "An\u2060n\u00AD" << isolated("An⟨U+2060⟩n⟨U+00AD⟩");
        QTest::newRow("blank Hangul filler") << "\u3164" << isolated("⟨U+3164⟩");
        QTest::newRow("control character") << "Ann\u001B[8m" << isolated("Ann⟨U+001B⟩[8m");
        QTest::newRow("line separator") << "Ann\u2028Bo" << isolated("Ann⟨U+2028⟩Bo");
        QTest::newRow("tag beyond the basic plane")
            << QString::fromUcs4(U"Ann\U000E0041") << isolated("Ann⟨U+E0041⟩");
        // Right-to-left scripts are isolated but their letters are left as they are.
        QTest::newRow("Arabic") << "محمد علي" << isolated("محمد علي");
        QTest::newRow("Hebrew") << "דוד לוי" << isolated("דוד לוי");
        QTest::newRow("Arabic digits") << "رقم ٣" << isolated("رقم ٣");
        // Left-to-right text with nothing invisible comes back unchanged and unwrapped.
        QTest::newRow("Latin") << "John O'Brien-Smith (2)"
                               << "John O'Brien-Smith (2)";
        QTest::newRow("Chinese") << "欧阳娜娜"
                                 << "欧阳娜娜";
        QTest::newRow("Chinese with its dot") << "买买提·艾力"
                                              << "买买提·艾力";
        QTest::newRow("emoji") << "Ann 😀"
                               << "Ann 😀";
        QTest::newRow("masked") << "张*丰"
                                << "张*丰";
        QTest::newRow("empty") << ""
                               << "";
    }

    void visibleName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(VisibleText::of(stored), shown);
    }

    // No format character of any plane survives into what is shown but the isolate around it.
    void noFormatCharacterStaysHidden()
    {
        int formats = 0;
        // Every code point is visited, so format characters of all planes are covered.
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (QChar::category(c) != QChar::Other_Format)
                continue;
            ++formats;
            // Not through fromUcs4(), which drops a byte order mark.
            const QChar pair[] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
            const QString one =
                QChar::requiresSurrogates(c) ? QString(pair, 2) : QString(QChar(char16_t(c)));
            const QString shown = VisibleText::of(one);
            QVERIFY2(shown.startsWith(u'\u2068') && shown.endsWith(u'\u2069'),
                     qPrintable(QString::number(uint(c), 16)));
            // The inside must not be empty, and holds no format character, so an isolate mark
            // inside the text is itself replaced by a visible mark.
            const QList<uint> inside = shown.mid(1, shown.size() - 2).toUcs4();
            QVERIFY2(!inside.isEmpty(), qPrintable(shown));
            for (const uint each : inside)
                QVERIFY2(QChar::category(each) != QChar::Other_Format, qPrintable(shown));
        }
        // Unicode has about 170 of them: the loop saw the planes.
        QVERIFY2(formats > 150, qPrintable(QString::number(formats)));
    }

    // The pattern's fields filled in, in full and masked: only name and phone are ever hidden.
    void pattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<CandidateFields>("fields");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("masked");
        // Fields are in the order id, name, group, phone, as the "all four" row shows.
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
        // An empty field drops along with the blank before or after it: "{name} {group}" gives
        // "John Smith" with no trailing blank, and "{id} {name}" with no id starts at the name.
        QTest::newRow("empty group") << "{name} {group}" << noGroup << "John Smith"
                                     << "J*** S****";
        QTest::newRow("empty id first")
            << "{id} {name}" << CandidateFields{"", "张伟", "", ""} << "张伟"
            << "张*";
        // A name that is not a known field stays as literal text in both forms.
        QTest::newRow("unknown field") << "{name} {mail}" << zhang << "张伟 {mail}"
                                       << "张* {mail}";
        // Values are not expanded again. The value "{group}" shows literally and is masked as a
        // name would be.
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
        // 45 name characters, one blank and four group characters make 50, which must equal
        // maxLength, so the group is cut after its fourth character.
        const ShownText text(QStringLiteral("{name} {group}"));
        const QString longName = QString(45, QChar(u'张'));
        const QString shown = text.text({"", longName, QStringLiteral("财务部结算中心"), ""});
        QCOMPARE(shown, longName + QStringLiteral(" 财务部结"));
        QCOMPARE(shown.size(), ShownText::maxLength);

        // 30 emoji are 60 UTF-16 units but 30 characters and stay whole. Doubled to 60 characters,
        // they are cut to maxLength counted in code points. The default pattern here shows the
        // name alone.
        const QString laughs = QString(30, QChar(u' ')).replace(QLatin1Char(' '), "😀");
        QCOMPARE(ShownText().text({"", laughs, "", ""}), laughs); // 30 characters, 60 units
        const QString tooMany = laughs + laughs;
        QCOMPARE(ShownText().text({"", tooMany, "", ""}).toUcs4().size(), ShownText::maxLength);
    }

    void presetsNameFields()
    {
        // Every preset must name a field; a pattern like "{guest}" names none.
        for (const QString &preset : ShownText::presets())
            QVERIFY2(ShownText(preset).namesAField(), qPrintable(preset));
        QVERIFY(!ShownText(QStringLiteral("Lucky {guest}")).namesAField());
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestShownAs)
#include "tst_shownas.moc"
