#include "app/VandrelApp.h"

#include "app/framework/UserInterface.h"
#include "comparedoc/CompareDoc.h"
#include "textcompare/TextCompareDoc.h"

#include <climits>
#include <unistd.h>

bool CVandrelApp::OpenWithExternalTool(const std::string& left, const std::string& right)
{
    const int index = m_fileComparer.FindExternalTool(left, right);
    if (index < 0)
        return false;
    if (m_fileComparer.RunExternalTool(left, right, index) != 0)
    {
        const CExternalTool& tool = *m_fileComparer.m_externalTools[static_cast<std::size_t>(index)];
        UI().MessageBox("The external tool \"" + tool.m_strName + "\" could not be started:\n" +
                            tool.m_strCommand,
                        MB_OK | MB_ICONERROR);
    }
    return true;
}

void CVandrelApp::ApplySaveTarget(CCompareDoc* document, const std::string& path)
{
    auto* text = dynamic_cast<CTextCompareDoc*>(document);
    if (text == nullptr || path.empty())
        return;
    std::string target = path;
    // Relative to the folder the program was started in, as the tool that started it meant.
    if (target[0] != '/')
    {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd) != nullptr)
            target = std::string(cwd) + "/" + target;
    }
    text->SetSidePath(CCompareParams::kLeft, target, false);
    text->UpdateAllViews(nullptr); // the path bar names the file that saving writes
}
