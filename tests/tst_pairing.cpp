/*
 * Tests the phone pairing features: the pairing text, the QR pictures (read back with the ZXing
 * decoder, as a phone would), the download address, the local address list, the PhoneTab and
 * ConnectDialog widgets, and the Firewall exception logic. Each test function fills a StageFixture
 * with ini text, builds the widget against it, then finds child widgets by object name and checks
 * their state and what reached prize.ini. The fixture's prompter records messages and opened URLs
 * instead of showing them, and cleanup tears the fixture down after every function and data row.
 * Firewall runs against FakeRunner, which answers from a per-row script and logs every command.
 * The ZXing macro is defined before any ZXing header so that it applies to them.
 */
#define ZX_USE_UTF8

#include "base/IniDocument.h"
#include "context/AppContext.h"
#include "remote/CommandRunner.h"
#include "remote/Firewall.h"
#include "remote/LocalAddresses.h"
#include "remote/PairingCode.h"
#include "remote/QrCode.h"
#include "remote/widgets/ConnectDialog.h"
#include "remote/widgets/DownloadLink.h"
#include "remote/widgets/DownloadWindow.h"
#include "remote/widgets/PhoneTab.h"
#include "remote/widgets/QrView.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <ZXing/ReadBarcode.h>

namespace {
// Paired with pairingForTwo: the pairing text joins the addresses with commas and appends a dash
// and the port, so these two addresses with port 65135 give the string below.
const QStringList twoAddresses = {QStringLiteral("192.168.1.5"), QStringLiteral("10.0.0.7")};
const QString pairingForTwo = QStringLiteral("MorvestalinqueIPs:192.168.1.5,10.0.0.7-65135");
// The information text Firewall reports after it adds a rule; the tests compare it character for
// character.
const QString confirmationText = QStringLiteral(
    "A firewall has been set up to allow through! For some reasons, this setting may not work, in "
    "this case you need to set up the firewall yourself, the simple way is to turn off the "
    "firewall.");
// Reported when neither ufw nor firewalld turns out to be active, so no rule is added.
const QString noFirewallText =
    QStringLiteral("No firewall is active on this computer (neither ufw nor firewalld is "
                   "running), so nothing needs to be done.");

// Both fields stay empty when decoding fails, so a failed read shows up as a text mismatch in
// QCOMPARE rather than as a crash.
struct Decoded {
    QString text;
    QString ecLevel;
};

// Reads a QR code picture the way a phone would, with an independent decoder.
Decoded decode(const QImage &image)
{
    // A null image, as produced for an over-long text or an empty address list, decodes to
    // nothing.
    if (image.isNull())
        return {};
    // One byte of luminance per pixel suits ZXing's Lum view; bytesPerLine is passed as the row
    // stride because QImage aligns each scanline to 32 bits, so rows can be wider than the width.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Only QR symbols are looked for, so nothing else in the picture can be reported as the
    // result.
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    return {QString::fromStdString(result.text()), QString::fromStdString(result.ecLevel())};
}

// Stands in for the system's programs: answers from a script and records every run.
class FakeRunner : public CommandRunner {
public:
    // Program names locate can find; any other name counts as not installed.
    QStringList installed;
    // Keys use the located full path, e.g. "/usr/sbin/ufw status", because that is the form run
    // receives.
    QHash<QString, CommandResult> results; // "program arg arg" -> result; unscripted: success
    // Every command run, in order, in the same space-joined form as the keys of results.
    QStringList calls;

    QString locate(const QString &name) const override
    {
        // Returns a fixed /usr/sbin/ path for installed names and an empty string otherwise, which
        // is why the expected calls in firewall_data all start with /usr/sbin/.
        return installed.contains(name) ? QStringLiteral("/usr/sbin/") + name : QString();
    }
    CommandResult run(const QString &program, const QStringList &arguments) override
    {
        // Program and arguments are joined with single spaces, so the lookup key for the script
        // and the logged call are the same string.
        const QString call = (QStringList{program} + arguments).join(QLatin1Char(' '));
        calls.append(call);
        // Commands with no script answer succeed with exit code 0 and no output, the same result
        // finished(0, {}) would build.
        return results.value(call, CommandResult{true, 0, {}, {}});
    }
};

// Builds the result of a program that ran to the end with the given exit code, standard output and
// error output.
CommandResult finished(int exitCode, const QString &output, const QString &errorOutput = {})
{
    return {true, exitCode, output, errorOutput};
}

QString iniPort(const TempProgramFolder &folder)
{
    // The ini file is loaded again on every call, so the value shows what was actually written to
    // disk. A port that is absent reads as "(missing)".
    IniDocument document;
    document.load(folder.filePath(QStringLiteral("prize.ini")));
    return document.value(QStringLiteral("UDP"), QStringLiteral("port"))
        .value_or(QStringLiteral("(missing)"));
}

// Whether a window shows this exact text as a label, a group title or a button caption.
bool showsText(const QWidget *window, const QString &text)
{
    // Each kind of widget is compared on the whole string, so any change of wording, spacing or
    // punctuation makes the check fail.
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text() == text)
            return true;
    }
    for (const QGroupBox *group : window->findChildren<QGroupBox *>()) {
        if (group->title() == text)
            return true;
    }
    for (const QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return true;
    }
    return false;
}

// Clicks the start of a link-style text, where its anchor is.
void clickLink(QLabel *link)
{
    // Four pixels in and halfway down is inside the first characters, where the link's anchor text
    // starts.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
}
} // namespace

using Calls = QStringList;
using Results = QHash<QString, CommandResult>;
// Registers Message with the meta-type system so firewall_data can use it as a column type and
// firewall can QFETCH it.
Q_DECLARE_METATYPE(Message)

class TestPairing : public QObject {
    Q_OBJECT

private:
    // One fixture for every test function; each function calls setUp with its own ini text, and
    // cleanup tears it down again.
    StageFixture m_fixture;

    // A fresh Settings on the same file each time, separate from the instance handed to the
    // widget, so reading it shows what the widget persisted.
    Settings settings() const
    {
        return Settings(m_fixture.folder().filePath(QStringLiteral("prize.ini")));
    }

private Q_SLOTS:
    // QtTest calls this after each test function and after each data row, so no row sees another
    // row's folder.
    void cleanup() { m_fixture.tearDown(); }

    void pairingText_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two addresses") << twoAddresses << "65135" << pairingForTwo;
        QTest::newRow("one address") << QStringList{"172.16.0.2"} << "50000"
                                     << "MorvestalinqueIPs:172.16.0.2-50000";
    }
    void pairingText()
    {
        QFETCH(QStringList, addresses);
        QFETCH(QString, port);
        QFETCH(QString, expected);
        QCOMPARE(PairingCode::pairingText(addresses, port), expected);
    }

    // The picture decodes to its text at level L, has the white quiet zone of four modules and
    // one pixel per module: the 7-module finder patterns sit exactly 4 pixels in from the edges.
    void qrCodeReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("pairing text") << pairingForTwo;
        QTest::newRow("download address") << PairingCode::downloadAddress();
        // Forty digits alone, which lets an encoder choose the QR numeric mode instead of byte
        // mode.
        QTest::newRow("digits only") << QStringLiteral("0123456789012345678901234567890123456789");
        // Short texts leave room for stronger correction in the same symbol; the level stays L.
        QTest::newRow("short text") << QStringLiteral("MorvestalinqueIPs:");
        QTest::newRow("few digits") << QStringLiteral("65135");
    }
    void qrCodeReadsBack()
    {
        QFETCH(QString, text);
        const QImage image = QrCode::render(text);
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), image.height());
        const int side = image.width();
        // The side is 4 + modules + 4, and a version v symbol has 17 + 4v modules. For example,
        // version 3 has 29 modules, giving side 37, and 37 - 8 - 21 = 8 is a multiple of 4.
        QCOMPARE((side - 8 - 21) % 4, 0); // a symbol is 21 + 4k modules

        const Decoded decoded = decode(image);
        QCOMPARE(decoded.text, text);
        // The decoder reports the error-correction level as a letter, so this checks the symbol
        // was made at level L.
        QCOMPARE(decoded.ecLevel, QStringLiteral("L"));

        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        // Every pixel must be pure black or pure white, and the outer four pixels on each side
        // must be white. Any scaling or anti-aliasing would break the one-pixel-per-module layout.
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb pixel = image.pixel(x, y);
                QVERIFY2(pixel == black || pixel == white, "only black and white");
                const bool inQuietZone = x < 4 || y < 4 || x >= side - 4 || y >= side - 4;
                if (inQuietZone && pixel != white)
                    QFAIL(
                        qPrintable(QStringLiteral("quiet zone pixel %1,%2 is dark").arg(x).arg(y)));
            }
        }
        // Top row of the top-left and top-right finders: 7 dark pixels, then the light
        // separator.
        for (int i = 0; i < 7; ++i) {
            // The top-left finder covers x = 4…10; the top-right one ends at side - 5, which is 32
            // when the side is 37, and runs left to side - 11.
            QCOMPARE(image.pixel(4 + i, 4), black);
            QCOMPARE(image.pixel(side - 5 - i, 4), black);
        }
        // x = 11 is 4 + 7, the first pixel past the left finder, and side - 12 is the first pixel
        // past the right finder; both lie on the light separator.
        QCOMPARE(image.pixel(11, 4), white);
        QCOMPARE(image.pixel(side - 12, 4), white);
    }

    void qrCodeTooLongIsNull()
    {
        // 3000 bytes is more than a QR symbol can hold at level L in byte mode, whose largest
        // version holds 2953 bytes, so render gives a null image.
        QVERIFY(QrCode::render(QString(3000, QLatin1Char('a'))).isNull());
    }

    void downloadAddressIsPlainHttpApk()
    {
        const QUrl url(PairingCode::downloadAddress());
        QVERIFY(url.isValid());
        // The phone's browser opens this address directly, so the scheme is checked to be http and
        // the path to end in the apk file.
        QCOMPARE(url.scheme(), QStringLiteral("http"));
        QVERIFY(!url.host().isEmpty());
        QCOMPARE(url.path(), QStringLiteral("/download/mvq/mvq.apk"));
    }

    void localAddressesAreReachableIpv4()
    {
        // The list comes from the real machine and can be empty, in which case the loop checks
        // nothing.
        const QStringList addresses = LocalAddresses::list();
        for (const QString &text : addresses) {
            const QHostAddress address(text);
            QCOMPARE(address.protocol(), QAbstractSocket::IPv4Protocol);
            // The round trip through QHostAddress proves each entry is already in canonical
            // dotted-quad form.
            QCOMPARE(address.toString(), text);
            QVERIFY2(!address.isLoopback(), qPrintable(text));
        }
    }

    void phoneTabOnCreation()
    {
        // Compared byte for byte with the file later, to prove that building and showing the tab
        // did not rewrite it.
        const QByteArray ini = "[prize]\nmode=0\n[UDP]\nport=65135\n";
        m_fixture.setUp(ini);
        Settings s = settings();
        // The last argument supplies the local addresses, so the test fixes them instead of
        // depending on the host's network.
        PhoneTab tab(s, m_fixture.prompter(), nullptr, [] { return twoAddresses; });
        tab.resize(820, 540);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));

        QCOMPARE(tab.findChild<QSpinBox *>("portEdit")->value(), 65135);
        QVERIFY(tab.findChild<QLabel *>("portWarning")->isHidden());
        // The address box lists one address per line, in the order the provider gave.
        QCOMPARE(tab.findChild<QPlainTextEdit *>("addressBox")->toPlainText(),
                 QStringLiteral("192.168.1.5\n10.0.0.7"));
        QCOMPARE(decode(tab.findChild<QrView *>("pairingView")->image()).text, pairingForTwo);
        QCOMPARE(decode(tab.findChild<QrView *>("downloadView")->image()).text,
                 PairingCode::downloadAddress());
        // Showing the stored port writes nothing.
        QCOMPARE(m_fixture.folder().readFile(QStringLiteral("prize.ini")), ini);

        // Every fixed text of the tab must appear exactly once somewhere as a label, a group title
        // or a button caption; the failing text is named in the message.
        for (const char *text :
             {"You can use your Android smartphone to draw prizes, which needs to be connected to "
              "the same Wifi as your computer. Follow the steps below please.",
              "Step 1: Install android version on your mobile phone.",
              "Step 2: Set the communication port.", "Step 3: Connect to this computer.",
              "(1)Scan QRcode to connect", "(2) Firewall settings", "UDP Port", "Local IP address",
              "or click below to download apk.", "Firewall settings to allow",
              "Scan the QRcode below with your android mobile phone's browser or click the button "
              "below to download apk file of Morvestalinque android version.Then install this apk "
              "file on your phone.",
              "Note:If you are not familiar with network communication, you do not need to do "
              "anything, just use the default values.",
              "Use the Morvestalinque android version on your mobile phone to scan the QRcode "
              "below.",
              "Important: You must set up to allow the software through the firewall or turn off "
              "the firewall.Click the button below or go to the Control Panel to set up a firewall "
              "please."})
            QVERIFY2(showsText(&tab, QString::fromUtf8(text)), text);

        // The link opens through the prompter, which records the URL instead of starting a
        // browser.
        clickLink(tab.findChild<QLabel *>("downloadLink"));
        QCOMPARE(m_fixture.prompter().openedUrls,
                 QList<QUrl>{QUrl(PairingCode::downloadAddress())});
    }

    // Typed digit by digit, 50000 is out of range until its fifth digit: the warning shows on
    // the way and nothing is written before the value is valid.
    void phoneTabPortTypedDigitByDigit()
    {
        m_fixture.setUp("[UDP]\nport=65135\n");
        Settings s = settings();
        PhoneTab tab(s, m_fixture.prompter(), nullptr, [] { return twoAddresses; });
        tab.show();
        // Waiting for an active window, not only an exposed one, because key clicks and hasFocus
        // need the window to have focus.
        QVERIFY(QTest::qWaitForWindowActive(&tab));
        auto *edit = tab.findChild<QSpinBox *>("portEdit");
        auto *warning = tab.findChild<QLabel *>("portWarning");
        edit->setFocus();
        // Selecting all makes the first typed digit replace 65135 instead of being added to it.
        edit->selectAll();

        const QString digits = QStringLiteral("50000");
        for (int i = 0; i < digits.size(); ++i) {
            // The prefixes 5, 50, 500 and 5000 are all below 49152. For each one the inline
            // warning must show, the edit must keep focus, and the file must still say 65135.
            QTest::keyClick(edit, digits.at(i).toLatin1());
            const QString typed = digits.left(i + 1);
            QCOMPARE(edit->value(), typed.toInt());
            if (typed != digits) {
                QVERIFY2(warning->isVisible(), qPrintable(typed));
                QCOMPARE(warning->text(), QStringLiteral("The port must between 49152-65535!"));
                QVERIFY(edit->hasFocus());
                QCOMPARE(iniPort(m_fixture.folder()), QStringLiteral("65135"));
            }
        }
        // Once 50000 is in range the warning is hidden and cleared, the port is written, and the
        // pairing code is rebuilt with the new port.
        QVERIFY(warning->isHidden());
        QVERIFY(warning->text().isEmpty());
        QCOMPARE(iniPort(m_fixture.folder()), QStringLiteral("50000"));
        QCOMPARE(decode(tab.findChild<QrView *>("pairingView")->image()).text,
                 QStringLiteral("MorvestalinqueIPs:192.168.1.5,10.0.0.7-50000"));
        // While the digits were typed, only the inline label warned; no message went through the
        // prompter.
        QVERIFY(m_fixture.prompter().shown.isEmpty());
    }

    void phoneTabRemoteAccess()
    {
        m_fixture.setUp("[UDP]\nport=65135\n");
        Settings s = settings();
        PhoneTab tab(s, m_fixture.prompter(), nullptr, [] { return twoAddresses; });
        tab.show();
        QVERIFY(QTest::qWaitForWindowActive(&tab));

        // The phone app's switch is written at once, and says why it is there.
        auto *phone = tab.findChild<QCheckBox *>("phoneAppSwitch");
        QVERIFY(phone->isChecked());
        QCOMPARE(phone->text(), QStringLiteral("Phone app"));
        QVERIFY(showsText(&tab, QStringLiteral("The phone app needs no key: anyone on these "
                                               "networks can run the draw with it. Switch it off "
                                               "when only browsers are used. Takes effect at "
                                               "once.")));
        // The phone app switch and the browser remote switch are independent: turning off UDP
        // leaves the remote setting on, as a fresh Settings read shows.
        phone->click();
        QVERIFY(!settings().udpEnabled());
        QVERIFY(settings().remoteEnabled());
        // Switched elsewhere (the Connect dialog), the tab follows.
        QVERIFY(s.saveUdpEnabled(true));
        QVERIFY(phone->isChecked());

        // The browser remote's switch is written at once.
        auto *browser = tab.findChild<QCheckBox *>("browserRemoteSwitch");
        QVERIFY(browser->isChecked());
        browser->click();
        QVERIFY(!settings().remoteEnabled());
        browser->click();
        QVERIFY(settings().remoteEnabled());

        // Extra senders: kept as typed, and what does not parse is named, not dropped silently.
        auto *allowed = tab.findChild<QLineEdit *>("allowedSendersEdit");
        auto *warning = tab.findChild<QLabel *>("allowedSendersWarning");
        allowed->setFocus();
        QTest::keyClicks(allowed, QStringLiteral("10.1.0.0/16, 10.2.0.300, 172.16.0.9"));
        QTest::keyClick(allowed, Qt::Key_Return);
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->text(), QStringLiteral("Not an address or range, ignored: 10.2.0.300"));
        QCOMPARE(settings().allowedSenders(),
                 QStringLiteral("10.1.0.0/16, 10.2.0.300, 172.16.0.9"));
        allowed->clear();
        // With only valid entries left, the warning is hidden and the stored text is replaced.
        QTest::keyClicks(allowed, QStringLiteral("10.1.0.0/16"));
        QTest::keyClick(allowed, Qt::Key_Return);
        QVERIFY(warning->isHidden());
        QCOMPARE(settings().allowedSenders(), QStringLiteral("10.1.0.0/16"));
        QVERIFY(m_fixture.prompter().shown.isEmpty());
    }

    void validateUdpPort_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("valid");
        // The two edges of the allowed range, 49152 to 65535, each tested from inside and from
        // outside.
        QTest::newRow("49151") << 49151 << false;
        QTest::newRow("49152") << 49152 << true;
        QTest::newRow("65535") << 65535 << true;
        QTest::newRow("65536") << 65536 << false;
    }
    void validateUdpPort()
    {
        QFETCH(int, port);
        QFETCH(bool, valid);
        m_fixture.setUp("[UDP]\nport=65135\n");
        Settings s = settings();
        PhoneTab tab(s, m_fixture.prompter(), nullptr, [] { return twoAddresses; });
        tab.show();
        QVERIFY(QTest::qWaitForWindowActive(&tab));
        auto *edit = tab.findChild<QSpinBox *>("portEdit");
        auto *elsewhere = tab.findChild<QPlainTextEdit *>("addressBox");
        edit->setValue(port);
        // Focus is moved away first so that a failed validation can be seen pulling it back into
        // the edit.
        elsewhere->setFocus();
        // Moving the focus may already have validated and prompted, so earlier messages are
        // discarded and only the result of validateUdpPort is judged.
        m_fixture.prompter().clear();

        QCOMPARE(tab.validateUdpPort(), valid);
        if (valid) {
            QVERIFY(m_fixture.prompter().shown.isEmpty());
            return;
        }
        // An invalid port gives exactly one error message, with this text and caption.
        QCOMPARE(m_fixture.prompter().shown,
                 Messages{Message::error(QStringLiteral("The UDP port number must between "
                                                        "49152-65535! Please input the port "
                                                        "number again!"),
                                         QStringLiteral("Udp Port Error"))});
        QVERIFY(edit->hasFocus());
    }

    // Leaving the edit at an invalid port asks once and keeps the focus in the edit.
    void leavingPortEditValidates()
    {
        m_fixture.setUp("[UDP]\nport=65135\n");
        Settings s = settings();
        PhoneTab tab(s, m_fixture.prompter(), nullptr, [] { return twoAddresses; });
        tab.show();
        QVERIFY(QTest::qWaitForWindowActive(&tab));
        auto *edit = tab.findChild<QSpinBox *>("portEdit");
        edit->setFocus();
        // The edit has focus before the value changes, so the focus change below is a real leaving
        // of the edit with 49151 in it.
        edit->setValue(49151);
        m_fixture.prompter().clear();

        // A tab-reason focus change out of the edit validates once; the focus goes back to the
        // edit, and the invalid port is not written.
        tab.findChild<QPlainTextEdit *>("addressBox")->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_fixture.prompter().shown.size(), 1);
        QCOMPARE(m_fixture.prompter().shown.first().caption, QStringLiteral("Udp Port Error"));
        QVERIFY(edit->hasFocus());
        QCOMPARE(iniPort(m_fixture.folder()), QStringLiteral("65135"));
    }

    // Without an address the box is emptied and the pairing code stays as it was.
    void phoneTabWithoutAddresses()
    {
        m_fixture.setUp("[UDP]\nport=65135\n");
        Settings s = settings();
        QStringList addresses = twoAddresses;
        // The lambda captures the list by reference, so clearing it changes what the tab sees on
        // its next refresh.
        PhoneTab tab(s, m_fixture.prompter(), nullptr, [&addresses] { return addresses; });
        // The tab is never shown; the pairing picture already exists once construction is done.
        const QImage before = tab.findChild<QrView *>("pairingView")->image();
        QVERIFY(!before.isNull());

        addresses.clear();
        // refreshPairingCode asks the provider again; with no addresses it empties the box but
        // keeps the earlier picture, as the image comparison shows.
        tab.refreshPairingCode();
        QVERIFY(tab.findChild<QPlainTextEdit *>("addressBox")->toPlainText().isEmpty());
        QCOMPARE(tab.findChild<QrView *>("pairingView")->image(), before);

        // A tab built with no addresses at all never has a pairing picture.
        PhoneTab empty(s, m_fixture.prompter(), nullptr, [] { return QStringList(); });
        QVERIFY(empty.findChild<QrView *>("pairingView")->image().isNull());
        QVERIFY(empty.findChild<QPlainTextEdit *>("addressBox")->toPlainText().isEmpty());
    }

    void connectDialog()
    {
        // A port other than 65135, so the pairing text and the firewall rule can be seen to use
        // the configured value.
        m_fixture.setUp("[UDP]\nport=50123\n");
        AppContext &context = m_fixture.context();
        FakeRunner runner;
        // ufw and pkexec are installed and ufw reports active, so the firewall button goes all the
        // way to adding the rule.
        runner.installed = {"ufw", "pkexec"};
        runner.results.insert("/usr/sbin/ufw status", finished(0, "Status: active\n"));
        // Created on the heap and watched through a QPointer because closing the dialog is
        // expected to delete it, which the last check waits for.
        QPointer<ConnectDialog> dialog = new ConnectDialog(
            context, m_fixture.prompter(), nullptr, [] { return twoAddresses; }, &runner);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));

        QCOMPARE(dialog->windowTitle(), QStringLiteral("Connect to an Android phone"));
        // The app's part keeps its size; the phone app's switch goes below it.
        QCOMPARE(dialog->findChild<QWidget *>("appColumn")->size(), QSize(527, 392));
        QCOMPARE(dialog->width(), 527);
        QVERIFY(dialog->findChild<QCheckBox *>("phoneAppSwitch")->isVisible());
        QVERIFY(dialog->findChild<QLabel *>("phoneAppNote")->isVisible());
        QVERIFY(dialog->isModal());
        for (const char *text :
             {"Please Use the Morvestalinque android version on your mobile phone to scan the "
              "QRcode below.",
              "Then you must set up to allow the software through the firewall or turn off the "
              "firewall.Click the button below or go to the Control Panel to set up a firewall "
              "please.",
              "Firewall settings to allow", "No Morvestalinque Android Version?"})
            QVERIFY2(showsText(dialog, QString::fromUtf8(text)), text);
        QCOMPARE(decode(dialog->findChild<QrView *>("pairingView")->image()).text,
                 QStringLiteral("MorvestalinqueIPs:192.168.1.5,10.0.0.7-50123"));

        // The firewall button adds the rule for the configured port.
        QTest::mouseClick(dialog->findChild<QPushButton *>("firewallButton"), Qt::LeftButton);
        // The rule command carries the configured port 50123, run through pkexec with the full ufw
        // path.
        QCOMPARE(runner.calls.last(),
                 QStringLiteral("/usr/sbin/pkexec /usr/sbin/ufw allow 50123/udp comment "
                                "Morvestalinque"));
        // After a successful rule only the confirmation is shown, under the "Firewall Setting"
        // caption.
        QCOMPARE(m_fixture.prompter().shown,
                 Messages{Message::information(confirmationText, "Firewall Setting")});

        // The italic text opens the download window modally; it is gone once closed.
        auto *noApp = dialog->findChild<QLabel *>("noAppLabel");
        QVERIFY(noApp->font().italic());
        QCOMPARE(noApp->cursor().shape(), Qt::PointingHandCursor);
        QPointer<QWidget> download;
        bool checked = false;
        // The download window is modal, so the click below does not return until it closes. This
        // zero-delay timer runs inside that window's event loop, checks the window and closes it.
        QTimer::singleShot(0, this, [&] {
            download = QApplication::activeModalWidget();
            // The checks sit in an inner lambda so a failing QVERIFY or QCOMPARE returns only from
            // it; the close below still runs and the test cannot hang. checked is set only if
            // every check passed.
            [&] {
                QVERIFY(qobject_cast<DownloadWindow *>(download));
                QCOMPARE(download->windowTitle(), QStringLiteral("Get Android Version"));
                QCOMPARE(download->size(), QSize(527, 397));
                for (const char *text :
                     {"Scan the QRcode below with your android mobile phone's browser to "
                      "download apk file of Morvestalinque android version.Then install this apk "
                      "file on your phone.",
                      "or click below to download apk then install it on your mobile phone."})
                    QVERIFY2(showsText(download, QString::fromUtf8(text)), text);
                QCOMPARE(decode(download->findChild<QrView *>("downloadView")->image()).text,
                         PairingCode::downloadAddress());
                clickLink(download->findChild<QLabel *>("downloadLink"));
                QCOMPARE(m_fixture.prompter().openedUrls,
                         QList<QUrl>{QUrl(PairingCode::downloadAddress())});
                checked = true;
            }();
            // The QPointer is null if no modal widget was found or it was already deleted, and
            // then there is nothing to close.
            if (download)
                download->close();
        });
        QTest::mouseClick(noApp, Qt::LeftButton);
        // Proves the timer body ran to its end inside the modal loop.
        QVERIFY(checked);
        // Closing the window deletes it later, so the test keeps processing events until the
        // pointer is null.
        QTRY_VERIFY(download.isNull());

        dialog->close();
        QTRY_VERIFY(dialog.isNull());
    }

    void connectDialogWithoutAddress()
    {
        m_fixture.setUp("[UDP]\nport=65135\n");
        AppContext &context = m_fixture.context();
        ConnectDialog dialog(context, m_fixture.prompter(), nullptr, [] { return QStringList(); });
        // The dialog lives on the stack here, so deleting it on close is turned off to keep Qt
        // from deleting a stack object.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        // With no addresses the dialog has no pairing picture, just as the tab has none.
        QVERIFY(dialog.findChild<QrView *>("pairingView")->image().isNull());
    }

    void firewall_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<Results>("results");
        QTest::addColumn<QByteArray>("ufwConfig");
        QTest::addColumn<int>("port");
        QTest::addColumn<Calls>("expectedCalls");
        QTest::addColumn<Message>("expected");

        const Message confirmation = Message::information(confirmationText, "Firewall Setting");
        const Message nothingToDo = Message::information(noFirewallText, "Firewall Setting");
        const QString ufwStatus = "/usr/sbin/ufw status";
        const QString ufwAllow =
            "/usr/sbin/pkexec /usr/sbin/ufw allow 65135/udp comment Morvestalinque";
        const QString fwState = "/usr/sbin/firewall-cmd --state";
        const QString fwRuntime = "/usr/sbin/pkexec /usr/sbin/firewall-cmd --add-port=65135/udp";
        const QString fwPermanent =
            "/usr/sbin/pkexec /usr/sbin/firewall-cmd --permanent --add-port=65135/udp";
        // ufw refuses its status query without root. In that case the ENABLED line of ufw.conf
        // decides, as the next two rows show.
        const CommandResult needsRoot =
            finished(1, {}, "ERROR: You need to be root to run this script");
        // The programs locate can find in each row; pkexec is needed for any rule to be added.
        const QStringList ufw = {"ufw", "pkexec"};
        const QStringList firewalld = {"firewall-cmd", "pkexec"};

        QTest::newRow("ufw active")
            << ufw << Results{{ufwStatus, finished(0, "Status: active\n\nTo  Action  From\n")}}
            << QByteArray() << 65135 << Calls{ufwStatus, ufwAllow} << confirmation;
        // The status query fails and the config says ENABLED=yes, so the rule is added; only the
        // ENABLED line matters, not the comment or the other keys.
        QTest::newRow("ufw needs root, enabled in its config")
            << ufw << Results{{ufwStatus, needsRoot}}
            << QByteArray("# comment\nENABLED=yes\nLOGLEVEL=low\n") << 65135
            << Calls{ufwStatus, ufwAllow} << confirmation;
        // The status query fails and the config says ENABLED=no, so nothing beyond the status
        // query runs.
        QTest::newRow("ufw needs root, disabled in its config")
            << ufw << Results{{ufwStatus, needsRoot}} << QByteArray("ENABLED=no\n") << 65135
            << Calls{ufwStatus} << nothingToDo;
        // A readable "inactive" status is believed over a config that says yes.
        QTest::newRow("ufw inactive: its status wins over the config")
            << ufw << Results{{ufwStatus, finished(0, "Status: inactive\n")}}
            << QByteArray("ENABLED=yes\n") << 65135 << Calls{ufwStatus} << nothingToDo;
        // Under firewalld, the rule is added for the running firewall and then as a permanent
        // rule, in that order.
        QTest::newRow("firewalld running: runtime and permanent rule")
            << firewalld << Results{{fwState, finished(0, "running\n")}} << QByteArray() << 65135
            << Calls{fwState, fwRuntime, fwPermanent} << confirmation;
        // firewall-cmd answers with exit code 252 and "not running", so no rule is tried.
        QTest::newRow("firewalld not running")
            << firewalld << Results{{fwState, finished(252, "not running\n")}} << QByteArray()
            << 65135 << Calls{fwState} << nothingToDo;
        // With neither firewall program found, nothing is run, not even a status query.
        QTest::newRow("no firewall installed") << QStringList{"pkexec"} << Results{} << QByteArray()
                                               << 65135 << Calls{} << nothingToDo;
        // pkexec exits with code 126 when the permission request is dismissed, and its error
        // output becomes the error message word for word.
        QTest::newRow("authorisation dismissed")
            << ufw
            << Results{{ufwStatus, finished(0, "Status: active\n")},
                       {ufwAllow, finished(126, {},
                                           "Error executing command as another user: "
                                           "Request dismissed")}}
            << QByteArray() << 65135 << Calls{ufwStatus, ufwAllow}
            << Message::error("Error executing command as another user: Request dismissed");
        // The first rule fails, so the permanent rule is never tried, and the message comes from
        // standard output with its trailing newline removed.
        QTest::newRow("first firewalld rule refused: no second")
            << firewalld
            << Results{{fwState, finished(0, "running\n")},
                       {fwRuntime, finished(1, "Error: INVALID_ZONE\n")}}
            << QByteArray() << 65135 << Calls{fwState, fwRuntime}
            << Message::error("Error: INVALID_ZONE");
        // The firewall is found active, but with pkexec missing no allow command is run and the
        // user is told why.
        QTest::newRow("pkexec missing")
            << QStringList{"ufw"} << Results{{ufwStatus, finished(0, "Status: active\n")}}
            << QByteArray() << 65135 << Calls{ufwStatus}
            << Message::error("The firewall cannot be changed: pkexec, which asks for the "
                              "administrator's permission, is not installed.");
        // An out-of-range port stops everything before any command, even the status query, and
        // gives the same port error the tab shows.
        QTest::newRow("port out of range runs nothing")
            << ufw << Results{{ufwStatus, finished(0, "Status: active\n")}} << QByteArray() << 80
            << Calls{}
            << Message::error("The UDP port number must between 49152-65535! Please input the "
                              "port number again!",
                              "Udp Port Error");
    }
    void firewall()
    {
        QFETCH(QStringList, installed);
        QFETCH(Results, results);
        QFETCH(QByteArray, ufwConfig);
        QFETCH(int, port);
        QFETCH(Calls, expectedCalls);
        QFETCH(Message, expected);
        // Empty ini text; the Firewall checks do not depend on prize.ini.
        m_fixture.setUp({});
        // A null array in the row means no ufw.conf is written at all, which is different from an
        // empty file.
        if (!ufwConfig.isNull())
            m_fixture.folder().writeFile("ufw.conf", ufwConfig);

        FakeRunner runner;
        runner.installed = installed;
        runner.results = results;
        // The config path points into the temporary folder, so the host's real ufw configuration
        // is never read.
        const Message outcome =
            Firewall(runner, m_fixture.folder().filePath("ufw.conf")).addException(port);
        // Calls are compared in order, which also checks that nothing extra ran.
        QCOMPARE(runner.calls, expectedCalls);
        // Message is compared field by field: text, caption and icon.
        QCOMPARE(outcome.text, expected.text);
        QCOMPARE(outcome.caption, expected.caption);
        QCOMPARE(outcome.icon, expected.icon);
    }
};

// Supplies main with the application object that the widget tests need, and runs every private
// slot with its data rows. The moc include builds the Q_OBJECT class declared in this file.
QTEST_MAIN(TestPairing)
#include "tst_pairing.moc"
