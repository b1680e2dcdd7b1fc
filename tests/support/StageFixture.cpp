/*
 * Owns each case's folder, context and prompter. setUp always tears down first, so repeated calls
 * never leave two folders alive.
 */
#include "StageFixture.h"

#include "ScriptedPrompter.h"
#include "TempProgramFolder.h"
#include "app/widgets/StageWindow.h"
#include "context/AppContext.h"

StageFixture::StageFixture() = default;

StageFixture::~StageFixture()
{
    tearDown();
}

void StageFixture::setUp(const QByteArray &ini,
                         const std::function<void(TempProgramFolder &)> &prepare)
{
    tearDown();
    m_folder = std::make_unique<TempProgramFolder>();
    if (!ini.isNull())
        m_folder->writeFile(QStringLiteral("prize.ini"), ini);
    if (prepare)
        prepare(*m_folder);
    m_context = TestStage::context(*m_folder);
    m_prompter = std::make_unique<ScriptedPrompter>();
}

void StageFixture::tearDown()
{
    // The context goes before the folder it was built on, and the prompter in between.
    m_context.reset();
    m_prompter.reset();
    m_folder.reset();
}

std::unique_ptr<StageWindow> StageFixture::showStage(TestStage::Show how)
{
    return TestStage::show(*m_context, *m_prompter, how);
}
