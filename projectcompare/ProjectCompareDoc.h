#pragma once

#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareDoc.h"

#include <array>
#include <string>

class CProjectComparer;

// Commands of the project comparison that the folder comparison does not have.
inline constexpr unsigned ID_PC_GOTO_FILE_COMPARISON = 44500;
inline constexpr unsigned ID_PC_GOTO_FOLDER_COMPARISON = 44504;
inline constexpr unsigned ID_PC_COLUMN_FIRST = 45300; // 45300..45308: the folder columns and Path
inline constexpr unsigned ID_PC_COLUMN_LAST = 45308;
// The Path column of the project views: where a listed file is, since files of one project pair by
// name from any folder.
inline constexpr int PROJECT_COLUMN_PATH = 8;

// The Path column's text of an item on one side: the folder of that side's file, "" without one.
std::string ProjectPathText(const CFolderCompareItem& item, int side);

// The column texts of a project view's row: those of a folder view, except that a project file,
// which holds its listed files as a folder holds its entries, shows its size as a file does.
std::array<std::string, FOLDER_COLUMN_COUNT> ProjectRowTexts(CFolderCompareItem& item, int side);

// The document of one project comparison: a folder comparison whose two trees come from project
// files. It keeps its own display settings (the project comparison's "ShowColumns" and
// "DisplayFilters") and recent lists.
class CProjectCompareDoc : public CFolderCompareDoc
{
public:
    static constexpr int kIconId = 120;

    CProjectCompareDoc(ICompareDocHost& host, const CGeneralOptions& options, CFolderComparer& folderComparer,
                       const CTextComparer& textComparer, CProjectComparer& projectComparer);

    bool OpenComparison(const CCompareParams& params) override;
    void SetSidePath(int side, const std::string& path, bool addToRecent) override;
    bool Reopen() override;
    // A given path must be an existing project file.
    bool CanBeSide(const std::string& path) const override;
    // Compares the two project files and the first level; the whole tree only with the
    // definition's auto-scan option (without it a nested project is built when it is expanded).
    void CompareAll(bool rescan) override;
    // Two nested projects open a project comparison of their own; two files as in a folder comparison.
    void CompareItemObjects(CFolderCompareItem* item) override;

    // Stored in the project comparison's settings, not the folder comparison's.
    void SetDisplayFilters(std::uint32_t filters) override;

    // The commands that differ from the folder comparison's.
    bool OnCmdMsg(unsigned id) override;
    bool OnUpdateCmdMsg(unsigned id, CCmdUI& ui) override;

    // "Go To Containing Folder Comparison": the folders of the two project files.
    void OpenContainingFolders();
    // "Go To File Comparison": the two project files as text, or as binary unless both are text.
    void OpenProjectFiles();
    void ToggleProjectColumn(int column);

private:
    CProjectComparer& m_projectComparer;
};
