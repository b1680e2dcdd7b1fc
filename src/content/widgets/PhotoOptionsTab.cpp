#include "content/widgets/PhotoOptionsTab.h"

#include "base/Settings.h"
#include "content/widgets/PhotoLibraryPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

PhotoOptionsTab::PhotoOptionsTab(AppContext &context, Prompter &prompter, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);

    auto *display = new QGroupBox(tr("Photo display"), this);
    display->setObjectName(QStringLiteral("photoDisplay"));
    auto *displayLayout = new QVBoxLayout(display);
    m_fullScreen = new QCheckBox(
        tr("Full screen display of photos (Note: Photos may be deformed. )"), display);
    m_fullScreen->setObjectName(QStringLiteral("photoFullScreen"));
    displayLayout->addWidget(m_fullScreen);

    auto *numberRow = new QHBoxLayout;
    m_photoNumber = new QSpinBox(display);
    m_photoNumber->setObjectName(QStringLiteral("photoNumber"));
    m_photoNumber->setRange(1, 24);
    numberRow->addWidget(new QLabel(tr("Show the number of photos at the same time"), display));
    numberRow->addWidget(m_photoNumber);
    numberRow->addStretch(1);
    displayLayout->addLayout(numberRow);

    const QString oneOnlyHint = tr("Effective only when one photo is shown at a time");
    auto *congratulation = new QHBoxLayout;
    m_showWinner = new QCheckBox(tr("Show congratulations:"), display);
    m_showWinner->setObjectName(QStringLiteral("showWinner"));
    m_showWinner->setToolTip(oneOnlyHint);
    m_congratulationPre = new QLineEdit(display);
    m_congratulationPre->setObjectName(QStringLiteral("congratulationPre"));
    m_showWinnerName = new QCheckBox(tr("+Name+"), display);
    m_showWinnerName->setObjectName(QStringLiteral("showWinnerName"));
    m_showWinnerName->setToolTip(oneOnlyHint);
    m_congratulationMiddle = new QLineEdit(display);
    m_congratulationMiddle->setObjectName(QStringLiteral("congratulationMiddle"));
    m_showAwardLevel = new QCheckBox(tr("+Award level"), display);
    m_showAwardLevel->setObjectName(QStringLiteral("showAwardLevel"));
    congratulation->addWidget(m_showWinner);
    congratulation->addWidget(m_congratulationPre, 1);
    congratulation->addWidget(m_showWinnerName);
    congratulation->addWidget(m_congratulationMiddle, 1);
    congratulation->addWidget(m_showAwardLevel);
    displayLayout->addLayout(congratulation);
    layout->addWidget(display);

    m_library = new PhotoLibraryPanel(context, prompter, this);
    m_library->setObjectName(QStringLiteral("photoLibrary"));
    layout->addWidget(m_library, 1);

    // Designed state, kept when there is no configuration file to load.
    m_showWinner->setChecked(true);
    m_showWinnerName->setChecked(true);
    m_showAwardLevel->setChecked(true);
}

namespace {
// How the configuration file says that no photo folder has been chosen yet.
const QString noFolder = QStringLiteral("None");
} // namespace

void PhotoOptionsTab::load(const DialogSettings &s)
{
    // The box stays empty, with its hint, rather than showing the file's word for nothing.
    m_library->setPhotoFolder(s.photoPath == noFolder ? QString() : s.photoPath);
    m_fullScreen->setChecked(s.photoFullScreen);
    m_photoNumber->setValue(s.photoNumber);
    m_showWinner->setChecked(s.showWinner);
    m_congratulationPre->setText(s.congratulationPre);
    m_showWinnerName->setChecked(s.showWinnerName);
    m_congratulationMiddle->setText(s.congratulationMiddle);
    m_showAwardLevel->setChecked(s.showWinnerClass);
}

void PhotoOptionsTab::store(DialogSettings &s) const
{
    s.photoPath = m_library->photoFolder().isEmpty() ? noFolder : m_library->photoFolder();
    s.photoFullScreen = m_fullScreen->isChecked();
    s.photoNumber = m_photoNumber->value();
    s.showWinner = m_showWinner->isChecked();
    s.congratulationPre = m_congratulationPre->text();
    s.showWinnerName = m_showWinnerName->isChecked();
    s.congratulationMiddle = m_congratulationMiddle->text();
    s.showWinnerClass = m_showAwardLevel->isChecked();
}
