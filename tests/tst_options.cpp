#include "app/widgets/OptionsDialog.h"
#include "app/widgets/StageWindow.h"
#include "app/widgets/StartScreen.h"
#include "base/IniDocument.h"
#include "base/Language.h"
#include "base/Settings.h"
#include "content/AwardLevelEditor.h"
#include "content/PhotoCountTip.h"
#include "content/PhotoImporter.h"
#include "content/PreviewPlayer.h"
#include "content/widgets/AwardLevelsTab.h"
#include "content/widgets/CatalogueChoice.h"
#include "content/widgets/FontTab.h"
#include "content/widgets/GeneralTab.h"
#include "content/widgets/PhotoLibraryPanel.h"
#include "content/widgets/PhotoOptionsTab.h"
#include "content/widgets/PhotoPresetDialog.h"
#include "content/widgets/PrizeAndRulesDialog.h"
#include "content/widgets/TextEntriesPanel.h"
#include "content/widgets/TextPresetDialog.h"
#include "context/AppContext.h"
#include "remote/widgets/PhoneTab.h"
#include "stage/widgets/StageToolbar.h"
#include "store/AwardLevelStore.h"
#include "store/CandidateStore.h"
#include "store/CheckinStore.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
using KeyList = QList<QPair<QString, QString>>;

// Every section/key line of an INI file, in file order.
KeyList keysInOrder(const QByteArray &bytes)
{
    KeyList keys;
    QString section;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            section = line.mid(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals > 0)
            keys.append({section, line.left(equals)});
    }
    return keys;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QRadioButton *itemCaptioned(CatalogueChoice *choice, const QString &caption)
{
    for (int i = 0; i < choice->count(); ++i) {
        if (choice->button(i)->text() == caption)
            return choice->button(i);
    }
    return nullptr;
}
} // namespace

// Drives the real options dialog, offscreen, on a temporary program folder.
class TestOptions : public QObject {
    Q_OBJECT

private:
    StageFixture m_fixture;
    QPointer<OptionsDialog> m_dialog;

    // A null ini means no configuration file at all.
    OptionsDialog *open(const QByteArray &ini)
    {
        delete m_dialog;
        flushDeletes();
        m_fixture.setUp(ini);
        [&] { STORE_OK(m_fixture.context().openDatabase()); }();
        m_dialog = new OptionsDialog(m_fixture.context(), m_fixture.prompter());
        return m_dialog;
    }
    QByteArray iniBytes() const { return m_fixture.folder().readFile(QStringLiteral("prize.ini")); }
    QString iniValue(const QString &section, const QString &key) const
    {
        IniDocument document;
        document.load(m_fixture.folder().filePath(QStringLiteral("prize.ini")));
        return document.value(section, key).value_or(QStringLiteral("<missing>"));
    }
    GeneralTab *general() const { return m_dialog->generalTab(); }
    void clickApply()
    {
        m_dialog->findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
    }
    void clickCancel()
    {
        m_dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    }
    QList<AwardLevelStore::AwardLevelRow> levels()
    {
        return m_fixture.context().store().levels().awardLevelRows().valueOr({});
    }
    QStringList levelNames()
    {
        QStringList names;
        for (const auto &row : levels())
            names.append(row.name);
        return names;
    }

private Q_SLOTS:
    void cleanup()
    {
        delete m_dialog;
        flushDeletes();
        m_fixture.tearDown();
    }

    void dialogLooksAsDesigned()
    {
        open("[prize]\nmode=0\n");
        QCOMPARE(m_dialog->windowTitle(),
                 QStringLiteral("Options(Tip: Your choice will only take effect if you click the "
                                "\"Apply\" button!)"));
        // The designed 832×594, grown where captions need it (English ones do), never past
        // 900×660, which leaves a 1366×768 screen room around it.
        QVERIFY2(
            m_dialog->width() >= 832 && m_dialog->width() <= 900 && m_dialog->height() >= 594 &&
                m_dialog->height() <= 660,
            qPrintable(QStringLiteral("%1×%2").arg(m_dialog->width()).arg(m_dialog->height())));
        const QStringList expectedTabs = {"General options",      "Photo Draw Options",
                                          "Text Draw Options",    "Font settings",
                                          "Award Level Settings", "Draw with your mobile phone"};
        QStringList tabs;
        for (int i = 0; i < m_dialog->tabs()->count(); ++i)
            tabs.append(m_dialog->tabs()->tabText(i));
        QCOMPARE(tabs, expectedTabs);
        auto *apply = m_dialog->findChild<QPushButton *>(QStringLiteral("applyButton"));
        auto *cancel = m_dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"));
        QCOMPARE(apply->text(), QStringLiteral("&Apply"));
        QCOMPARE(apply->toolTip(),
                 QStringLiteral("Click this button and your settings will take effect."));
        QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(cancel->toolTip(),
                 QStringLiteral("The settings you have made will not take effect."));

        // The catalogue lists: items, columns and captions.
        QCOMPARE(general()->pictureChoice()->count(), 41);
        // At most the designed columns: where the captions do not fit, fewer, never below four.
        QVERIFY(general()->pictureChoice()->columns() <= 7);
        QVERIFY(general()->pictureChoice()->columns() >= 4);
        QCOMPARE(general()->pictureChoice()->title(), QStringLiteral("Draw Background Pictures"));
        QCOMPARE(general()->scrollSoundChoice()->count(), 13);
        QVERIFY(general()->scrollSoundChoice()->columns() <= 7);
        QVERIFY(general()->scrollSoundChoice()->columns() >= 4);
        QCOMPARE(general()->resultSoundChoice()->count(), 25);
        QVERIFY(general()->resultSoundChoice()->columns() <= 9);
        QVERIFY(general()->resultSoundChoice()->columns() >= 4);
        QCOMPARE(general()->resultSoundChoice()->title(),
                 QStringLiteral("Background sound when the lucky draw results appear"));
        QVERIFY(general()->customPictureBox()->isReadOnly());
        QVERIFY(general()->customScrollSoundBox()->isReadOnly());
        QVERIFY(!general()->customResultSoundBox()->isReadOnly());

        // Every tab fits the fixed window: no control is pushed out of its tab's area.
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        for (int i = 0; i < m_dialog->tabs()->count(); ++i) {
            m_dialog->tabs()->setCurrentIndex(i);
            QWidget *page = m_dialog->tabs()->widget(i);
            QVERIFY2(page->minimumSizeHint().height() <= page->height(),
                     qPrintable(m_dialog->tabs()->tabText(i)));
            QVERIFY2(page->minimumSizeHint().width() <= page->width(),
                     qPrintable(m_dialog->tabs()->tabText(i)));
        }
        // Every item of the lists shows its caption whole.
        for (CatalogueChoice *choice : {general()->pictureChoice(), general()->scrollSoundChoice(),
                                        general()->resultSoundChoice()}) {
            for (int i = 0; i < choice->count(); ++i)
                QVERIFY2(choice->button(i)->sizeHint().width() <= choice->button(i)->width(),
                         qPrintable(choice->button(i)->text()));
        }
    }

    void cancelLeavesTheFileByteForByte()
    {
        // Comments, odd spelling and keys the dialog does not know all have to survive.
        const QByteArray ini = "; kept by hand\n[PRIZE]\nMODE=1\nSkin=4\nbg=32\nbgs1=11\n"
                               "BackGroundSound1=/nowhere/x.wav\nFontName=Courier\nFontSize=12\n"
                               "FontColor=255\nExtra=yes\n[maintitle]\ncontent=Gala\n"
                               "Visible=True\nX=10\n";
        open(ini);
        general()->modeChoice()->button(0)->click();
        general()->skinChoice()->button(2)->click();
        general()->titleContentBox(0)->setText(QStringLiteral("Changed"));
        itemCaptioned(general()->pictureChoice(), QStringLiteral("Red"))->click();
        m_fixture.prompter().fontAnswers.enqueue(
            std::pair{QFont(QStringLiteral("Serif"), 33), QColor(Qt::red)});
        m_dialog->fontTab()->chooseFont();
        m_dialog->show();
        clickCancel();
        flushDeletes();
        QVERIFY(m_dialog.isNull()); // destroyed on close
        QCOMPARE(iniBytes(), ini);
        QCOMPARE(m_fixture.context().skin(), 0);
    }

    void applyWithoutFileWritesEveryKeyInOrder()
    {
        open(QByteArray());
        clickApply();
        flushDeletes();
        QVERIFY(m_dialog.isNull());
        const KeyList expected = {
            {"Maintitle", "content"},
            {"Maintitle", "Visible"},
            {"Vicetitle1", "content"},
            {"Vicetitle1", "Visible"},
            {"Vicetitle2", "content"},
            {"Vicetitle2", "Visible"},
            {"prize", "background"},
            {"prize", "PhotoPath"},
            {"prize", "Skin"},
            {"prize", "Mode"},
            {"prize", "BackGroundSound1"},
            {"prize", "BackGroundSound2"},
            {"prize", "bgs1"},
            {"prize", "bgs2"},
            {"prize", "bg"},
            {"prize", "FontColor"},
            {"prize", "FontSize"},
            {"prize", "FontName"},
            {"prize", "PhotoFullScreen"},
            {"prize", "ShowWinner"},
            {"prize", "ShowWinnerName"},
            {"prize", "ShowWinnerClass"},
            {"prize", "CongratulationPre"},
            {"prize", "CongratulationMiddle"},
            {"prize", "PhotoNumber"},
            {"UDP", "port"},
        };
        QCOMPARE(keysInOrder(iniBytes()), expected);
        // The designed state: first items, default flags, 60-point Arial in black.
        // Files of the program folder are written relative to it.
        QCOMPARE(iniValue("prize", "background"), QStringLiteral(".\\background\\holiday.jpg"));
        QCOMPARE(iniValue("prize", "BackGroundSound1"), QStringLiteral(".\\sound\\drum1.wav"));
        QCOMPARE(iniValue("prize", "BackGroundSound2"), QStringLiteral(".\\sound\\result.wav"));
        QCOMPARE(iniValue("prize", "Mode"), QStringLiteral("0"));
        // No folder chosen: the file's word for it, which the box shows as its empty hint.
        QCOMPARE(iniValue("prize", "PhotoPath"), QStringLiteral("None"));
        QCOMPARE(iniValue("prize", "FontSize"), QStringLiteral("60"));
        QCOMPARE(iniValue("prize", "FontName"), QStringLiteral("Arial"));
        QCOMPARE(iniValue("prize", "FontColor"), QStringLiteral("0"));
        QCOMPARE(iniValue("prize", "PhotoFullScreen"), QStringLiteral("0"));
        QCOMPARE(iniValue("prize", "ShowWinner"), QStringLiteral("1"));
        QCOMPARE(iniValue("prize", "PhotoNumber"), QStringLiteral("1"));
        QCOMPARE(iniValue("Maintitle", "Visible"), QStringLiteral("False"));
        QCOMPARE(iniValue("UDP", "port"), QStringLiteral("65135"));
    }

    void titleBoxesTickOnlyOnExactTrue()
    {
        // No Visible for the main title; lower-case true for subtitle 2.
        open("[MainTitle]\nContent=Gala night\n[ViceTitle1]\nVisible=True\nContent=Sub\n"
             "[ViceTitle2]\nVisible=true\n");
        QVERIFY(!general()->titleVisibleBox(0)->isChecked());
        QVERIFY(general()->titleVisibleBox(1)->isChecked());
        QVERIFY(!general()->titleVisibleBox(2)->isChecked());
        QCOMPARE(general()->titleContentBox(0)->text(), QStringLiteral("Gala night"));
        QCOMPARE(general()->titleContentBox(2)->text(),
                 QStringLiteral("Promotion Department of Quendry Software Company"));
        clickApply();
        QCOMPARE(iniValue("MainTitle", "Visible"), QStringLiteral("False"));
        QCOMPARE(iniValue("ViceTitle1", "Visible"), QStringLiteral("True"));
        QCOMPARE(iniValue("ViceTitle2", "Visible"), QStringLiteral("False"));
        QCOMPARE(iniValue("MainTitle", "content"), QStringLiteral("Gala night"));
        // One section per title: the dialog's spelling reached the stage's sections.
        QCOMPARE(iniBytes().count("itle1]"), 1);
    }

    void readingRulesAndSharedValues()
    {
        open("[prize]\nmode=1\nSkin=x\nPhotoNumber=abc\nPhotoFullScreen=yes\nShowWinner=no\n"
             "ShowWinnerName=0\nShowWinnerClass=\nFontSize=big\nFontColor=blue\n"
             "FontName=Courier\nbg=x\nbgs1=99\nPhotoPath=/pictures/staff\n");
        QCOMPARE(general()->mode(), DrawMode::Text);
        QCOMPARE(general()->skinChoice()->currentIndex(), 0);
        QCOMPARE(general()->pictureChoice()->currentIndex(), 0);
        QCOMPARE(general()->scrollSoundChoice()->currentIndex(), 0);
        auto *photo = m_dialog->photoTab();
        QCOMPARE(photo->findChild<QSpinBox *>(QStringLiteral("photoNumber"))->value(), 1);
        QVERIFY(photo->findChild<QCheckBox *>(QStringLiteral("photoFullScreen"))->isChecked());
        QVERIFY(photo->findChild<QCheckBox *>(QStringLiteral("showWinner"))->isChecked());
        QVERIFY(!photo->findChild<QCheckBox *>(QStringLiteral("showWinnerName"))->isChecked());
        QVERIFY(photo->findChild<QCheckBox *>(QStringLiteral("showAwardLevel"))->isChecked());
        auto *sample = m_dialog->fontTab()->findChild<QLabel *>(QStringLiteral("fontSample"));
        QCOMPARE(sample->text(), QStringLiteral("Lucky Draw"));
        QCOMPARE(sample->font().pointSize(), 60);
        QCOMPARE(sample->font().family(), QStringLiteral("Courier"));
        // Loading also sets the value the stage shares; the stage reads the congratulation's
        // switches where the dialog read them.
        QCOMPARE(m_fixture.context().settings().readStageSettings().showWinnerName, false);
        QCOMPARE(m_fixture.context().settings().readStageSettings().showWinner, true);
        QCOMPARE(m_fixture.context().shared().photoNumber, 1);

        QCOMPARE(photo->library()->photoFolder(), QStringLiteral("/pictures/staff"));
        photo->library()->setPhotoFolder(QStringLiteral("/pictures/all"));
        photo->findChild<QSpinBox *>(QStringLiteral("photoNumber"))->setValue(4);
        photo->findChild<QCheckBox *>(QStringLiteral("showWinner"))->setChecked(false);
        clickApply();
        QCOMPARE(iniValue("prize", "PhotoNumber"), QStringLiteral("4"));
        QCOMPARE(iniValue("prize", "PhotoPath"), QStringLiteral("/pictures/all"));
        QCOMPARE(iniValue("prize", "ShowWinner"), QStringLiteral("0"));
        QCOMPARE(iniValue("prize", "FontColor"), QStringLiteral("0"));
        QCOMPARE(iniValue("prize", "Mode"), QStringLiteral("1"));
        QCOMPARE(m_fixture.context().shared().photoNumber, 4);
        QCOMPARE(m_fixture.context().settings().readStageSettings().showWinner, false);
    }

    // What the dialog shows, shares with the stage and writes back on Apply are the same number.
    void numbersOutsideTheirRangeAreShownSharedAndWrittenAlike_data()
    {
        QTest::addColumn<QString>("photoNumber");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<int>("shownPhotos");
        QTest::addColumn<int>("shownSize");
        QTest::newRow("in range") << "3"
                                  << "24" << 3 << 24;
        QTest::newRow("too many photos, zero size") << "30"
                                                    << "0" << 24 << 60;
        QTest::newRow("no photos, negative size") << "0"
                                                  << "-12" << 1 << 60;
        QTest::newRow("not whole numbers") << "2.5"
                                           << "big" << 1 << 60;
    }

    void numbersOutsideTheirRangeAreShownSharedAndWrittenAlike()
    {
        QFETCH(QString, photoNumber);
        QFETCH(QString, fontSize);
        QFETCH(int, shownPhotos);
        QFETCH(int, shownSize);
        open(QStringLiteral("[prize]\nPhotoNumber=%1\nFontSize=%2\n")
                 .arg(photoNumber, fontSize)
                 .toUtf8());
        auto *spin = m_dialog->photoTab()->findChild<QSpinBox *>(QStringLiteral("photoNumber"));
        auto *sample = m_dialog->fontTab()->findChild<QLabel *>(QStringLiteral("fontSample"));
        QCOMPARE(spin->value(), shownPhotos);
        QCOMPARE(m_fixture.context().shared().photoNumber, shownPhotos);
        QCOMPARE(sample->font().pointSize(), shownSize);
        clickApply();
        QCOMPARE(iniValue("prize", "PhotoNumber"), QString::number(shownPhotos));
        QCOMPARE(iniValue("prize", "FontSize"), QString::number(shownSize));
    }

    void skinChoiceSetsTheCurrentSkinFile()
    {
        open("[prize]\nSkin=0\n");
        itemCaptioned(general()->skinChoice(), QStringLiteral("Blue Sky"))->click();
        QCOMPARE(m_fixture.context().skin(), 0); // nothing changes before Apply
        clickApply();
        QCOMPARE(iniValue("prize", "Skin"), QStringLiteral("2"));
        QCOMPARE(m_fixture.context().currentSkinFile(),
                 m_fixture.folder().filePath("skins/Clouds/skin.ini"));
    }

    void catalogueChoicesApply_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("positionKey");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("pathKey");
        QTest::addColumn<QString>("path"); // relative to the program folder; "" for none
        QTest::newRow("picture Dragon Year") << "picture"
                                             << "Dragon Year"
                                             << "bg"
                                             << "32"
                                             << "background"
                                             << "background/dragon.png";
        QTest::newRow("picture Pig Year") << "picture"
                                          << "Pig Year"
                                          << "bg"
                                          << "39"
                                          << "background"
                                          << "background/pig.jpg";
        QTest::newRow("scroll Scroll") << "scroll"
                                       << "Scroll"
                                       << "bgs1"
                                       << "3"
                                       << "BackGroundSound1"
                                       << "sound/scroll.wav";
        QTest::newRow("scroll none") << "scroll"
                                     << "none"
                                     << "bgs1"
                                     << "12"
                                     << "BackGroundSound1"
                                     << "";
        QTest::newRow("result DJ") << "result"
                                   << "DJ"
                                   << "bgs2"
                                   << "22"
                                   << "BackGroundSound2"
                                   << "sound/DJ.mp3";
        QTest::newRow("result none") << "result"
                                     << "none"
                                     << "bgs2"
                                     << "24"
                                     << "BackGroundSound2"
                                     << "";
    }

    void catalogueChoicesApply()
    {
        QFETCH(QString, list);
        QFETCH(QString, caption);
        QFETCH(QString, positionKey);
        QFETCH(QString, position);
        QFETCH(QString, pathKey);
        QFETCH(QString, path);
        // Custom boxes hold paths that must not leak into a built-in or "none" choice.
        open("[prize]\nbg=40\nbackground=/mine/pic.jpg\nbgs1=11\nBackGroundSound1=/mine/a.wav\n"
             "bgs2=23\nBackGroundSound2=/mine/b.wav\n");
        CatalogueChoice *choice = list == "picture"  ? general()->pictureChoice()
                                  : list == "scroll" ? general()->scrollSoundChoice()
                                                     : general()->resultSoundChoice();
        QRadioButton *item = itemCaptioned(choice, caption);
        QVERIFY(item);
        item->click();
        clickApply();
        QCOMPARE(iniValue("prize", positionKey), position);
        QCOMPARE(iniValue("prize", pathKey),
                 path.isEmpty() ? QString() : ".\\" + QString(path).replace('/', '\\'));
    }

    void customBoxesFillOnlyForCustomPositions_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("scroll");
        QTest::addColumn<QString>("result");
        QTest::newRow("all custom") << QByteArray("[prize]\nbg=40\nbackground=/p/x.jpg\nbgs1=11\n"
                                                  "BackGroundSound1=/s/a.wav\nbgs2=23\n"
                                                  "BackGroundSound2=/s/b.mp3\n")
                                    << "/p/x.jpg"
                                    << "/s/a.wav"
                                    << "/s/b.mp3";
        QTest::newRow("built-in positions") << QByteArray("[prize]\nbg=5\nbackground=/p/x.jpg\n"
                                                          "bgs1=3\nBackGroundSound1=/s/a.wav\n"
                                                          "bgs2=24\nBackGroundSound2=/s/b.mp3\n")
                                            << ""
                                            << ""
                                            << "";
        QTest::newRow("not plain decimal") << QByteArray("[prize]\nbg=040\nbackground=/p/x.jpg\n"
                                                         "bgs1=+11\nBackGroundSound1=/s/a.wav\n")
                                           << ""
                                           << ""
                                           << "";
    }

    void customBoxesFillOnlyForCustomPositions()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, picture);
        QFETCH(QString, scroll);
        QFETCH(QString, result);
        open(ini);
        QCOMPARE(general()->customPictureBox()->text(), picture);
        QCOMPARE(general()->customScrollSoundBox()->text(), scroll);
        QCOMPARE(general()->customResultSoundBox()->text(), result);
    }

    void customChoosersFollowTheirOwnRules()
    {
        open("[prize]\n");
        m_fixture.folder().writeFile(QStringLiteral("mine/loop.wav"), "RIFF");
        m_fixture.folder().writeFile(QStringLiteral("mine/pic.jpg"), "jpg");
        const QString loop = m_fixture.folder().filePath("mine/loop.wav");
        const QString pic = m_fixture.folder().filePath("mine/pic.jpg");
        const QString sound = QStringLiteral("The system will use custom background sound");

        // Picture: the chosen file goes in the box and "Custom" is selected.
        m_fixture.prompter().fileAnswers.enqueue(pic);
        general()->chooseCustomPicture();
        QCOMPARE(m_fixture.prompter().questions.last(), QStringLiteral("Open picture"));
        QCOMPARE(general()->customPictureBox()->text(), pic);
        QCOMPARE(general()->pictureChoice()->currentIndex(), 40);
        QCOMPARE(m_fixture.prompter().shownTexts(),
                 QStringList{"The system will use a custom background picture!"});

        // Result sound: a cancelled chooser changes nothing.
        m_fixture.prompter().clear();
        general()->chooseCustomResultSound();
        QCOMPARE(m_fixture.prompter().questions, QStringList{"Open file"});
        QVERIFY(m_fixture.prompter().shown.isEmpty());
        QCOMPARE(general()->resultSoundChoice()->currentIndex(), 0);
        // A file that does not exist changes nothing either.
        m_fixture.prompter().fileAnswers.enqueue(m_fixture.folder().filePath("mine/gone.wav"));
        general()->chooseCustomResultSound();
        QVERIFY(general()->customResultSoundBox()->text().isEmpty());
        m_fixture.prompter().fileAnswers.enqueue(loop);
        general()->chooseCustomResultSound();
        QCOMPARE(general()->customResultSoundBox()->text(), loop);
        QCOMPARE(general()->resultSoundChoice()->currentIndex(), 23);
        QCOMPARE(m_fixture.prompter().shownTexts(), QStringList{sound});

        // Scroll sound: even a cancelled chooser confirms a valid file already in the box.
        m_fixture.prompter().clear();
        m_fixture.prompter().fileAnswers.enqueue(loop);
        general()->chooseCustomScrollSound();
        general()->scrollSoundChoice()->button(2)->click();
        general()->chooseCustomScrollSound(); // cancelled
        QCOMPARE(m_fixture.prompter().shownTexts(), (QStringList{sound, sound}));
        QCOMPARE(general()->scrollSoundChoice()->currentIndex(), 11);

        clickApply();
        QCOMPARE(iniValue("prize", "background"), QStringLiteral(".\\mine\\pic.jpg"));
        QCOMPARE(iniValue("prize", "bg"), QStringLiteral("40"));
        QCOMPARE(iniValue("prize", "BackGroundSound1"), QStringLiteral(".\\mine\\loop.wav"));
        QCOMPARE(iniValue("prize", "BackGroundSound2"), QStringLiteral(".\\mine\\loop.wav"));
    }

    void writtenPathsFollowAMovedProgramFolder()
    {
        // A custom sound outside the program folder stays absolute; the rest is relative.
        QTemporaryDir elsewhere;
        const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("b.wav"));
        QVERIFY(QFile(outside).open(QIODevice::WriteOnly));
        open("[prize]\nbg=40\nbgs1=11\nbgs2=23\n");
        m_fixture.folder().writeFile(QStringLiteral("mine/pic.jpg"), "jpg");
        m_fixture.folder().writeFile(QStringLiteral("mine/a.wav"), "RIFF");
        m_fixture.prompter().fileAnswers.enqueue(m_fixture.folder().filePath("mine/pic.jpg"));
        general()->chooseCustomPicture();
        m_fixture.prompter().fileAnswers.enqueue(m_fixture.folder().filePath("mine/a.wav"));
        general()->chooseCustomScrollSound();
        m_fixture.prompter().fileAnswers.enqueue(outside);
        general()->chooseCustomResultSound();
        // The folder box's chooser keeps a folder of the program folder relative too.
        m_fixture.folder().writeFile(QStringLiteral("photos/staff/.keep"), "");
        m_fixture.prompter().fileAnswers.enqueue(m_fixture.folder().filePath("photos/staff"));
        m_dialog->findChild<QToolButton *>(QStringLiteral("choosePhotoFolder"))->click();
        clickApply();
        QCOMPARE(iniValue("prize", "background"), QStringLiteral(".\\mine\\pic.jpg"));
        QCOMPARE(iniValue("prize", "BackGroundSound1"), QStringLiteral(".\\mine\\a.wav"));
        QCOMPARE(iniValue("prize", "BackGroundSound2"), outside);
        QCOMPARE(iniValue("prize", "PhotoPath"), QStringLiteral(".\\photos\\staff"));

        // The program folder copied elsewhere: its settings find its own files there.
        TempProgramFolder moved;
        for (const QString &file : {QStringLiteral("mine/pic.jpg"), QStringLiteral("mine/a.wav"),
                                    QStringLiteral("prize.ini")})
            moved.writeFile(file, m_fixture.folder().readFile(file));
        const StageSettings stage = Settings(moved.folder().iniFile()).readStageSettings();
        QCOMPARE(moved.folder().resolve(stage.background), moved.filePath("mine/pic.jpg"));
        QVERIFY(QFileInfo(moved.folder().resolve(stage.background)).isFile());
        QCOMPARE(moved.folder().resolve(stage.scrollSound), moved.filePath("mine/a.wav"));
        QCOMPARE(moved.folder().resolve(stage.resultSound), outside);
        // The photo import reads the folder box the same way.
        PhotoImporter importer(m_fixture.context().store(), moved.folder());
        QCOMPARE(importer.resolveFolderText(iniValue("prize", "PhotoPath")),
                 moved.filePath("photos/staff"));
    }

    void soundItemsPreviewOnTheDialogsPlayer()
    {
        open("[prize]\n");
        m_fixture.folder().writeFile(QStringLiteral("sound/drum1.wav"), "not really audio");
        m_fixture.folder().writeFile(QStringLiteral("sound/Applause.wav"), "not really audio");
        PreviewPlayer *player = m_dialog->previewPlayer();
        CatalogueChoice *scroll = general()->scrollSoundChoice();
        CatalogueChoice *result = general()->resultSoundChoice();

        itemCaptioned(scroll, QStringLiteral("Drum 1"))->click();
        QCOMPARE(player->currentFile(), m_fixture.folder().filePath("sound/drum1.wav"));
        itemCaptioned(result, QStringLiteral("Applause"))->click();
        QCOMPARE(player->currentFile(), m_fixture.folder().filePath("sound/Applause.wav"));
        // "none", a missing built-in file and an empty custom box leave the preview alone.
        itemCaptioned(result, QStringLiteral("none"))->click();
        itemCaptioned(scroll, QStringLiteral("Drum 2"))->click();
        itemCaptioned(scroll, QStringLiteral("Custom"))->click();
        m_dialog->findChild<QToolButton *>(QStringLiteral("playResultSound"))->click();
        QCOMPARE(player->currentFile(), m_fixture.folder().filePath("sound/Applause.wav"));
        // The "Play" button plays what its box names; a player failure says nothing.
        general()->customResultSoundBox()->setText(m_fixture.folder().filePath("sound/drum1.wav"));
        m_dialog->findChild<QToolButton *>(QStringLiteral("playResultSound"))->click();
        QCOMPARE(player->currentFile(), m_fixture.folder().filePath("sound/drum1.wav"));
        QTest::qWait(50);
        QVERIFY(m_fixture.prompter().shown.isEmpty());
        // Selecting never applies: nothing was written.
        QCOMPARE(iniBytes(), QByteArray("[prize]\n"));
    }

    void fontKeepsFamilySizeAndColourOnly()
    {
        const QByteArray ini = "[prize]\nFontName=Courier\nFontSize=40\nFontColor=65280\n";
        open(ini);
        QFont chosen(QStringLiteral("Serif"), 28);
        chosen.setBold(true);
        chosen.setItalic(true);
        m_fixture.prompter().fontAnswers.enqueue(std::pair{chosen, QColor(0x12, 0x34, 0x56)});
        m_dialog->fontTab()->chooseFont();
        auto *sample = m_dialog->fontTab()->findChild<QLabel *>(QStringLiteral("fontSample"));
        QCOMPARE(sample->font().family(), QStringLiteral("Serif"));
        QCOMPARE(sample->font().pointSize(), 28);
        clickApply();
        QCOMPARE(iniValue("prize", "FontName"), QStringLiteral("Serif"));
        QCOMPARE(iniValue("prize", "FontSize"), QStringLiteral("28"));
        QCOMPARE(iniValue("prize", "FontColor"), QString::number(0x563412)); // 0x00BBGGRR
        QVERIFY(!iniBytes().contains("Bold"));
        QVERIFY(!iniBytes().contains("Italic"));

        // A cancelled font dialog keeps the font.
        open(ini);
        m_dialog->fontTab()->chooseFont();
        clickApply();
        QCOMPARE(iniValue("prize", "FontName"), QStringLiteral("Courier"));
        QCOMPARE(iniValue("prize", "FontSize"), QStringLiteral("40"));
        QCOMPARE(iniValue("prize", "FontColor"), QStringLiteral("65280"));
    }

    void awardLevelGridWritesAtOnce()
    {
        open("[prize]\n");
        AwardLevelsTab *tab = m_dialog->awardLevelsTab();
        QStandardItemModel *model = tab->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Quota"));
        QCOMPARE(model->rowCount(), 3);
        // In the order the stage runs them, not as they were added.
        QCOMPARE(m_fixture.context().store().levels().levelNamesInOrder().value(),
                 (QStringList{"Third Prize", "Second Prize", "First Prize"}));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Third Prize"));
        QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("First Prize"));

        // Add: the new row reaches the database once it has a name.
        tab->addLevel();
        QVERIFY(tab->hasPendingEdit());
        QCOMPARE(levels().size(), 3);
        model->setData(model->index(3, AwardLevelsTab::quotaColumn), 5);
        QCoreApplication::processEvents();
        QCOMPARE(levels().size(), 3);
        model->setData(model->index(3, AwardLevelsTab::nameColumn), QStringLiteral("Grand Prize"));
        QCoreApplication::processEvents();
        QVERIFY(!tab->hasPendingEdit());
        QCOMPARE(levels().last().name, QStringLiteral("Grand Prize"));
        QCOMPARE(levels().last().amount, std::optional<qint64>(5));

        // Rename and quota of an existing level.
        model->setData(model->index(1, AwardLevelsTab::nameColumn), QStringLiteral("Runner-up"));
        QCoreApplication::processEvents();
        model->setData(model->index(1, AwardLevelsTab::quotaColumn), 2);
        QCoreApplication::processEvents();
        QCOMPARE(levels().at(1).name, QStringLiteral("Runner-up"));
        QCOMPARE(levels().at(1).amount, std::optional<qint64>(2));
        QCOMPARE(levels().at(0).amount, std::nullopt); // untouched rows keep their empty quota

        // A name another level has (in any case) is refused and stays pending; cancel drops it.
        m_fixture.prompter().clear();
        model->setData(model->index(0, AwardLevelsTab::nameColumn), QStringLiteral("grand prize"));
        QCoreApplication::processEvents();
        QCOMPARE(m_fixture.prompter().shown.size(), 1);
        QVERIFY(m_fixture.prompter().shown.first().text.contains(QStringLiteral("already exists")));
        QVERIFY(tab->hasPendingEdit());
        QCOMPARE(levels().at(2).name, QStringLiteral("Third Prize"));
        QVERIFY(!m_dialog->apply()); // Apply will not close over a refused edit...
        QVERIFY(!QFileInfo::exists(m_fixture.folder().filePath("prize.ini")) ||
                iniBytes() == QByteArray("[prize]\n")); // ...and writes nothing
        tab->cancel();
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Third Prize"));

        // Delete asks first; No keeps the level.
        tab->view()->setCurrentIndex(model->index(2, 0));
        tab->deleteLevel();
        QCOMPARE(levelNames().size(), 4);
        m_fixture.prompter().confirmAnswers.enqueue(true);
        tab->deleteLevel();
        QCOMPARE(levelNames(), (QStringList{"Runner-up", "Third Prize", "Grand Prize"}));
        QCOMPARE(model->rowCount(), 3);
    }

    // The grid lists the levels in the operator's order; "Move up" and "Move down" (buttons or
    // Ctrl+arrows) write each move at once and keep the moved level current.
    void awardLevelGridMovesLevels()
    {
        open("[prize]\n");
        AwardLevelEditor editor(m_fixture.context().store());
        for (const AwardLevelStore::AwardLevelRow &row : levels())
            QVERIFY(!editor.remove(row.id));
        for (const QString name : {"特等奖", "一等奖", "二等奖", "三等奖", "参与奖"})
            QVERIFY(!editor.add(name, 0));
        delete m_dialog;
        m_dialog = new OptionsDialog(m_fixture.context(), m_fixture.prompter());
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        m_dialog->tabs()->setCurrentWidget(m_dialog->awardLevelsTab());
        AwardLevelsTab *tab = m_dialog->awardLevelsTab();
        const auto gridNames = [tab] {
            QStringList names;
            for (int row = 0; row < tab->model()->rowCount(); ++row)
                names.append(
                    tab->model()->index(row, AwardLevelsTab::nameColumn).data().toString());
            return names;
        };
        const auto storedNames = [this] {
            return m_fixture.context().store().levels().levelNamesInOrder().valueOr({});
        };
        const auto current = [tab] { return tab->view()->currentIndex().data().toString(); };
        QCOMPARE(gridNames(), (QStringList{"特等奖", "一等奖", "二等奖", "三等奖", "参与奖"}));

        // Each level of the draw order in turn climbs from the bottom to its place.
        auto *up = tab->findChild<QToolButton *>(QStringLiteral("moveLevelUp"));
        QVERIFY(up);
        tab->view()->setCurrentIndex(tab->model()->index(4, 0));
        for (int i = 0; i < 4; ++i)
            up->click();
        QCOMPARE(current(), QStringLiteral("参与奖"));
        tab->view()->setCurrentIndex(tab->model()->index(4, 0));
        tab->view()->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(tab->view(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(current(), QStringLiteral("三等奖"));
        tab->view()->setCurrentIndex(tab->model()->index(4, 0));
        tab->moveLevel(-2);
        tab->view()->setCurrentIndex(tab->model()->index(4, 0));
        up->click();
        const QStringList drawOrder{"参与奖", "三等奖", "二等奖", "一等奖", "特等奖"};
        QCOMPARE(gridNames(), drawOrder);
        QCOMPARE(storedNames(), drawOrder);

        // Past either end a move stays put; down moves the other way.
        tab->view()->setCurrentIndex(tab->model()->index(0, 0));
        up->click();
        tab->view()->setCurrentIndex(tab->model()->index(4, 0));
        tab->findChild<QToolButton *>(QStringLiteral("moveLevelDown"))->click();
        QCOMPARE(storedNames(), drawOrder);
        tab->view()->setCurrentIndex(tab->model()->index(1, 0));
        QTest::keyClick(tab->view(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(current(), QStringLiteral("三等奖"));
        QCOMPARE(storedNames(), (QStringList{"参与奖", "二等奖", "三等奖", "一等奖", "特等奖"}));
        QCOMPARE(gridNames(), storedNames());
        QVERIFY(m_fixture.prompter().shown.isEmpty());

        // A name still being typed is written before the move, and moves with it.
        tab->view()->setCurrentIndex(tab->model()->index(2, 0));
        tab->editLevel();
        auto *editor3 = tab->view()->findChild<QLineEdit *>();
        QVERIFY(editor3);
        editor3->setText(QStringLiteral("三等奖 (50)"));
        tab->moveLevel(1);
        QCOMPARE(storedNames(),
                 (QStringList{"参与奖", "二等奖", "一等奖", "三等奖 (50)", "特等奖"}));
        QCOMPARE(current(), QStringLiteral("三等奖 (50)"));
    }

    // "Prize and rules..." opens the current level's form, filled with what it has; OK writes
    // the form, Cancel nothing. The groups offered are those the candidates of both modes carry.
    void prizeAndRulesDialogWritesTheLevelsSettings()
    {
        open("[prize]\n");
        DrawStore &store = m_fixture.context().store();
        CandidateStore candidates(store);
        const qint64 text = store.texts().addText(QStringLiteral("E1 Ann")).value();
        STORE_OK(
            store.photos().insertPhoto(QStringLiteral("Bob"), QStringLiteral("/p/bob.jpg"), {}));
        const qint64 photo =
            store.photos().photoIdsByFilename(QStringLiteral("/p/bob.jpg")).value().value(0);
        STORE_OK(candidates.setFields(PoolKind::Texts, text, {"E1", "Ann", "Sales", ""}));
        STORE_OK(candidates.setFields(PoolKind::Photos, photo, {"E2", "Bob", "财务部", ""}));
        CheckinStore checkins(store);
        QVERIFY(VALUE(checkins.checkIn(PoolKind::Texts, text, CheckinStore::byOperator)));
        QVERIFY(VALUE(checkins.checkIn(PoolKind::Photos, photo, CheckinStore::byOperator)));
        QTemporaryDir dir;
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString pictureFile = dir.filePath(QStringLiteral("phone.png"));
        QVERIFY(picture.save(pictureFile));

        AwardLevelsTab *tab = m_dialog->awardLevelsTab();
        const int row = 1;
        const QString level = tab->model()->index(row, 0).data().toString();
        tab->view()->setCurrentIndex(tab->model()->index(row, 0));
        tab->findChild<QToolButton *>(QStringLiteral("prizeAndRules"))->click();
        QPointer<PrizeAndRulesDialog> dialog = tab->prizeAndRulesDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        const auto offered = [](const QListWidget *list) {
            QStringList names;
            for (int i = 0; i < list->count(); ++i)
                names.append(list->item(i)->text());
            return names;
        };
        QCOMPARE(offered(dialog->onlyGroups()), (QStringList{"Sales", "财务部"}));
        QCOMPARE(offered(dialog->notGroups()), (QStringList{"Sales", "财务部"}));
        // One present in each mode: the note counts whichever mode the dialog shows.
        const auto *note = dialog->findChild<QLabel *>(QStringLiteral("presentOnlyNote"));
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("1 present now"));

        m_fixture.prompter().fileAnswers.enqueue(pictureFile);
        dialog->findChild<QPushButton *>(QStringLiteral("choosePrizePicture"))->click();
        QVERIFY(!dialog->thumbnail()->pixmap().isNull());
        dialog->description()->setText(QStringLiteral("  iPhone 16 · sponsored by Sales "));
        dialog->onlyGroups()->item(0)->setCheckState(Qt::Checked);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("onlyGroupsAnother")),
                         QStringLiteral("Board"));
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("onlyGroupsAnother")),
                        Qt::Key_Return);
        QVERIFY(dialog->isVisible()); // Enter in the group box adds the group, nothing more
        dialog->notGroups()->item(1)->setCheckState(Qt::Checked);
        dialog->excluded()->setPlainText(QStringLiteral("E7\n\n  Lee Wei \n"));
        dialog->repeatWinners()->setChecked(true);
        dialog->presentOnly()->setChecked(true);
        dialog->accept();
        flushDeletes();
        QVERIFY(dialog.isNull());

        AwardLevelStore::LevelSettings expected;
        expected.picture = pictureFile;
        expected.description = QStringLiteral("iPhone 16 · sponsored by Sales");
        expected.onlyGroups = QStringList{"Sales", "Board"};
        expected.notGroups = QStringList{"财务部"};
        expected.excluded = QStringList{"E7", "Lee Wei"};
        expected.repeatWinners = true;
        expected.presentOnly = true;
        const auto stored = [&] {
            return store.levels().level(level).value().value_or(AwardLevelStore::Level{}).settings;
        };
        QCOMPARE(stored(), expected);
        QCOMPARE(tab->model()->index(row, AwardLevelsTab::prizeColumn).data().toString(),
                 expected.description);

        // Opened again it shows what was written; "Remove" and Cancel change nothing stored.
        tab->editPrizeAndRules();
        dialog = tab->prizeAndRulesDialog();
        QCOMPARE(offered(dialog->onlyGroups()), (QStringList{"Sales", "财务部", "Board"}));
        QCOMPARE(dialog->settings(), expected);
        dialog->findChild<QPushButton *>(QStringLiteral("removePrizePicture"))->click();
        QVERIFY(dialog->settings().picture.isEmpty());
        dialog->reject();
        flushDeletes();
        QCOMPARE(stored(), expected);

        // OK after "Remove" takes the picture away; a file gone later shows no picture.
        tab->editPrizeAndRules();
        tab->prizeAndRulesDialog()->removePicture();
        tab->prizeAndRulesDialog()->accept();
        flushDeletes();
        expected.picture.clear();
        QCOMPARE(stored(), expected);
    }

    // For looking at them: AWARD_SHOTS=<folder> saves the award tab with the Chinese five levels
    // in draw order, and the "Prize and rules..." dialog of one, in English and in Chinese.
    void awardTabShots_data()
    {
        QTest::addColumn<QLocale>("language");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << "-en";
        QTest::newRow("chinese") << QLocale(QLocale::Chinese, QLocale::China) << "-zh";
    }
    void awardTabShots()
    {
        QFETCH(QLocale, language);
        QFETCH(QString, suffix);
        const QString shots = qEnvironmentVariable("AWARD_SHOTS");
        if (shots.isEmpty())
            QSKIP("AWARD_SHOTS names no folder to save the pictures in");
        QVERIFY(Language::install(*qApp, language));
        open("[prize]\n");
        DrawStore &store = m_fixture.context().store();
        AwardLevelEditor editor(store);
        for (const AwardLevelStore::AwardLevelRow &row : levels())
            QVERIFY(!editor.remove(row.id));
        QList<qint64> ids;
        for (const auto &[name, quota] : {std::pair{"特等奖", 1},
                                          {"一等奖", 3},
                                          {"二等奖", 10},
                                          {"三等奖", 20},
                                          {"参与奖", 0}}) {
            qint64 id = 0;
            QVERIFY(!editor.add(QString::fromUtf8(name), quota, &id));
            ids.prepend(id);
        }
        QVERIFY(!editor.setOrder(ids));
        CandidateStore candidates(store);
        const QStringList groups{"Sales", "财务部", "研发部", "Board"};
        for (const QString &group : groups) {
            const qint64 id = store.texts().addText(group).value();
            STORE_OK(candidates.setFields(PoolKind::Texts, id, {group, group, group, ""}));
        }
        QTemporaryDir dir;
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor(40, 90, 160));
        const QString pictureFile = dir.filePath(QStringLiteral("phone.png"));
        QVERIFY(picture.save(pictureFile));
        AwardLevelStore::LevelSettings prize;
        prize.picture = pictureFile;
        prize.description = QStringLiteral("iPhone 16 · sponsored by Sales");
        prize.notGroups = QStringList{"Board"};
        prize.excluded = QStringList{"E7", "Lee Wei"};
        QVERIFY(!editor.setPrizeAndRules(ids.last(), prize));

        delete m_dialog;
        m_dialog = new OptionsDialog(m_fixture.context(), m_fixture.prompter());
        m_dialog->tabs()->setCurrentWidget(m_dialog->awardLevelsTab());
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        AwardLevelsTab *tab = m_dialog->awardLevelsTab();
        tab->view()->setCurrentIndex(tab->model()->index(4, 0));
        QVERIFY(m_dialog->grab().save(QDir(shots).filePath("grid-award-tab" + suffix + ".png")));
        tab->editPrizeAndRules();
        PrizeAndRulesDialog *dialog = tab->prizeAndRulesDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(
            dialog->grab().save(QDir(shots).filePath("grid-prize-and-rules" + suffix + ".png")));
        dialog->reject();
        QVERIFY(Language::install(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
    }

    // A new order reaches the open stage when the options are applied: its level list and the
    // choices the console and the pages show.
    void reorderReachesTheOpenStage()
    {
        m_fixture.setUp("[prize]\nmode=1\n");
        STORE_OK(m_fixture.context().openDatabase());
        auto stage = m_fixture.showStage(TestStage::Show::Maximized);
        const QStringList before = stage->controller().choices().levelNames();
        QCOMPARE(before.size(), 3);
        stage->toolbar()->optionsAction()->trigger();
        m_dialog = stage->optionsDialog();
        AwardLevelsTab *tab = m_dialog->awardLevelsTab();
        tab->view()->setCurrentIndex(tab->model()->index(2, 0));
        tab->moveLevel(-2);
        const QStringList after{before.at(2), before.at(0), before.at(1)};
        QCOMPARE(m_fixture.context().store().levels().levelNamesInOrder().value(), after);
        clickApply();
        QCOMPARE(stage->controller().choices().levelNames(), after);
        QStringList listed;
        for (int i = 0; i < stage->toolbar()->awardList()->count(); ++i)
            listed.append(stage->toolbar()->awardList()->itemText(i));
        QCOMPARE(listed, after);
    }

    // Text still in a cell editor is part of the edit: the check sign and Apply both write it,
    // even when the editor never lost the focus (toolbar buttons and Alt+A leave it there).
    void openCellEditorIsPostedWithItsText_data()
    {
        QTest::addColumn<bool>("byApply");
        QTest::newRow("check sign") << false;
        QTest::newRow("apply") << true;
    }

    void openCellEditorIsPostedWithItsText()
    {
        QFETCH(bool, byApply);
        open("[prize]\n");
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        m_dialog->tabs()->setCurrentWidget(m_dialog->awardLevelsTab());
        AwardLevelsTab *tab = m_dialog->awardLevelsTab();
        tab->view()->setCurrentIndex(tab->model()->index(1, AwardLevelsTab::nameColumn));
        tab->editLevel();
        auto *editor = tab->view()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("Silver"));
        if (byApply) {
            QVERIFY(m_dialog->apply());
        } else {
            tab->post();
            QVERIFY(!tab->hasPendingEdit());
        }
        QCOMPARE(levels().at(1).name, QStringLiteral("Silver"));
    }

    void f2OpensThePresetsOfTheShownMode()
    {
        open("[prize]\nmode=0\n");
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        // Switched to Text without applying, F2 from a title box opens the text presets.
        general()->modeChoice()->button(1)->click();
        general()->titleContentBox(1)->setFocus();
        QTest::keyClick(general()->titleContentBox(1), Qt::Key_F2);
        QPointer<QDialog> presets = m_dialog->presetDialog();
        QVERIFY(qobject_cast<TextPresetDialog *>(presets));
        QVERIFY(presets->isModal());
        presets->reject();
        flushDeletes();
        QVERIFY(presets.isNull());

        // Modifier keys make no difference.
        QTest::keyClick(general()->titleContentBox(1), Qt::Key_F2,
                        Qt::ShiftModifier | Qt::ControlModifier);
        presets = m_dialog->presetDialog();
        QVERIFY(qobject_cast<TextPresetDialog *>(presets));
        presets->reject();
        flushDeletes();
        QVERIFY(presets.isNull());
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));

        // Back on Photo, F2 from the award-level grid opens the photo presets.
        general()->modeChoice()->button(0)->click();
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));
        m_dialog->tabs()->setCurrentWidget(m_dialog->awardLevelsTab());
        m_dialog->awardLevelsTab()->view()->setFocus();
        QTest::keyClick(m_dialog->awardLevelsTab()->view(), Qt::Key_F2);
        QVERIFY(qobject_cast<PhotoPresetDialog *>(m_dialog->presetDialog()));
        // The dialog took the key before the grid could start an edit with it.
        QVERIFY(!m_dialog->awardLevelsTab()->view()->findChild<QLineEdit *>());
        QCOMPARE(iniBytes(), QByteArray("[prize]\nmode=0\n"));
    }

    // A preset takes the candidate out of the library or the text entries; the grids of this
    // dialog behind the preset dialog show that at once.
    void presetRefreshesTheGridsBehindIt()
    {
        open("[prize]\nmode=0\n");
        DrawStore &store = m_fixture.context().store();
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString ann = m_fixture.folder().filePath(QStringLiteral("Ann.png"));
        QVERIFY(picture.save(ann));
        const QString bob = m_fixture.folder().filePath(QStringLiteral("Bob.png"));
        picture.fill(Qt::blue);
        QVERIFY(picture.save(bob));
        for (const QString &path : {ann, bob}) {
            STORE_OK(
                store.photos().insertPhoto(QFileInfo(path).baseName(), path,
                                           PhotoImporter::fileMd5Hex(path).value_or(QString())));
        }
        for (const char *text : {"Ann", "Bob"})
            STORE_OK(store.texts().insertText(text));
        // A dialog opened on that library.
        delete m_dialog;
        flushDeletes();
        m_dialog = new OptionsDialog(m_fixture.context(), m_fixture.prompter());
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        PhotoLibraryPanel *library = m_dialog->photoTab()->library();
        auto *photoGrid = library->findChild<QTableView *>(QStringLiteral("photoGrid"));
        QVERIFY(photoGrid);
        m_dialog->tabs()->setCurrentWidget(m_dialog->photoTab());
        QCOMPARE(photoGrid->model()->rowCount(), 2);

        QTest::keyClick(photoGrid, Qt::Key_F2);
        auto *photoPresets = qobject_cast<PhotoPresetDialog *>(m_dialog->presetDialog());
        QVERIFY(photoPresets);
        photoPresets->pathBox()->setText(ann);
        photoPresets->findChild<QPushButton *>(QStringLiteral("presetButton"))->click();
        QCOMPARE(m_fixture.prompter().shownTexts(), QStringList());
        QCOMPARE(photoGrid->model()->rowCount(), 1);
        QCOMPARE(photoGrid->model()->index(0, 1).data().toString(), QStringLiteral("Bob"));
        QCOMPARE(library->countTip(), PhotoCountTip::onShow(1));
        photoPresets->reject();
        flushDeletes();

        general()->modeChoice()->button(1)->click();
        m_dialog->tabs()->setCurrentWidget(m_dialog->textTab());
        QSqlTableModel *texts = m_dialog->textTab()->model();
        QCOMPARE(texts->rowCount(), 2);
        QTest::keyClick(m_dialog->textTab()->grid(), Qt::Key_F2);
        auto *textPresets = qobject_cast<TextPresetDialog *>(m_dialog->presetDialog());
        QVERIFY(textPresets);
        textPresets->textBox()->setText(QStringLiteral("Ann"));
        textPresets->findChild<QPushButton *>(QStringLiteral("presetButton"))->click();
        QCOMPARE(texts->rowCount(), 1);
        QCOMPARE(texts->index(0, texts->fieldIndex(QStringLiteral("wz"))).data().toString(),
                 QStringLiteral("Bob"));
        textPresets->reject();
    }

    void badPortKeepsTheDialogOpenAndWritesNothing()
    {
        const QByteArray ini = "[prize]\nmode=0\n";
        open(ini);
        auto *port = m_dialog->phoneTab()->findChild<QSpinBox *>(QStringLiteral("portEdit"));
        port->setValue(80);
        clickApply();
        flushDeletes();
        QVERIFY(!m_dialog.isNull());
        QCOMPARE(iniBytes(), ini);
        QCOMPARE(m_fixture.prompter().shown.size(), 1);
    }

    void startScreenOpensItModally()
    {
        m_fixture.setUp("[prize]\nSkin=0\n");
        StartScreen screen(m_fixture.context(), m_fixture.prompter());
        screen.show();
        screen.findChild<QPushButton *>(QStringLiteral("customizeButton"))->click();
        QPointer<OptionsDialog> options = screen.options();
        QVERIFY(options);
        QVERIFY(!screen.isVisible());
        QVERIFY(options->isModal());
        m_dialog = options;
        itemCaptioned(general()->skinChoice(), QStringLiteral("Steel"))->click();
        clickApply();
        flushDeletes();
        QVERIFY(options.isNull());
        QVERIFY(screen.isVisible());
        QCOMPARE(m_fixture.context().currentSkinFile(),
                 m_fixture.folder().filePath("skins/WinXPSteel/skin.ini"));
    }

    void stageOpensItBelowItsTopWithoutBlocking()
    {
        m_fixture.setUp("[prize]\nmode=0\n");
        STORE_OK(m_fixture.context().openDatabase());
        auto stage = m_fixture.showStage(TestStage::Show::Maximized);
        stage->toolbar()->optionsAction()->trigger();
        QPointer<OptionsDialog> options = stage->optionsDialog();
        QVERIFY(options);
        QVERIFY(options->isVisible());
        QVERIFY(!options->isModal());
        QCOMPARE(options->parentWidget(), stage.get());
        QCOMPARE(options->pos().y(), stage->mapToGlobal(QPoint(0, 0)).y() + 10);

        // Applied text mode reaches the stage as soon as Apply has written it.
        m_dialog = options;
        general()->modeChoice()->button(1)->click();
        clickApply();
        QCOMPARE(stage->controller().mode(), DrawMode::Text);
        flushDeletes();
        QVERIFY(options.isNull());
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
