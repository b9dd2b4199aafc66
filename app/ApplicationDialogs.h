#pragma once

#include "app/MultiLanguage.h"
#include "comparedoc/CompareDocHost.h"

#include <cstdint>

#include <string>
#include <vector>

// The open-file dialog's answer: the files, the editor type (0 decide, 1 text, 2 binary) and
// whether to open them read-only.
struct OPEN_FOR_EDIT_CHOICE
{
    std::vector<std::string> m_paths;
    int m_nType = 0;
    bool m_bReadOnly = false;
};

// The application's own dialogs, beside the comparison dialogs its documents open. The toolkit
// implements them with windows; a run without windows cancels them.
class IApplicationDialogs : public ICompareDialogs
{
public:
    virtual bool ChooseFilesForEdit(OPEN_FOR_EDIT_CHOICE& choice) = 0;
    // True when the user confirmed changed options.
    virtual bool ShowOptionsDialog() = 0;
    virtual void ShowAboutBox() = 0;
    virtual bool ShowPageSetup() = 0;
    // The language list; the id the user confirmed, or 0 when cancelled.
    virtual std::uint16_t ChooseLanguage(const std::vector<LANGUAGE_ENTRY>& /*languages*/,
                                         std::uint16_t /*current*/)
    {
        return 0;
    }
};

// The dialogs of a run without windows: every one is cancelled.
class CHeadlessDialogs : public IApplicationDialogs
{
public:
    std::unique_ptr<CCompareParams> RunComparisonDialog(ComparisonDialog, const CCompareParams*) override
    {
        return nullptr;
    }
    bool ShowScriptGenerator(const CCompareParams&) override { return false; }
    bool ChooseFilesForEdit(OPEN_FOR_EDIT_CHOICE&) override { return false; }
    bool ShowOptionsDialog() override { return false; }
    void ShowAboutBox() override {}
    bool ShowPageSetup() override { return false; }
};
