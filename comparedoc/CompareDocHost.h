#pragma once

#include <memory>
#include <string>

class CCommonDoc;
class CCompareDoc;
class CCompareParams;

namespace platform {
class Profile;
}

// The dialogs that yield a comparison definition.
enum class ComparisonDialog
{
    NewComparisonWizard,
    FolderSheet,
    ProjectSheet,
    TextSheet,
    BinarySheet,
    FileComparisonWizard,
    // The typed sheet of the given definition's type, on an open comparison.
    ComparisonProperties,
};

// The dialogs a comparison document opens on its definition: the toolkit shows them, the command
// line and tests answer without windows.
class ICompareDialogs
{
public:
    virtual ~ICompareDialogs() = default;
    // The definition the user built, or null when cancelled or not available. `initial` prefills.
    virtual std::unique_ptr<CCompareParams> RunComparisonDialog(ComparisonDialog dialog,
                                                                const CCompareParams* initial) = 0;
    virtual bool ShowScriptGenerator(const CCompareParams& params) = 0;
};

// What a comparison document needs of the program that opened it: the recent lists its comparisons
// feed, the settings it stores, the dialogs it opens and the documents it opens from its items. The application implements it and hands it to every document its
// templates create, so documents never reach up for the application object.
class ICompareDocHost
{
public:
    virtual ~ICompareDocHost() = default;
    // The pair history of the defaults holder of a comparison type.
    virtual void AddRecentPair(int type, const std::string& left, const std::string& right) = 0;
    virtual void AddRecentComparison(const CCompareParams& params) = 0;
    virtual void AddRecentComparisonFile(const std::string& path) = 0;
    virtual ICompareDialogs& CompareDialogs() = 0;
    virtual platform::Profile& GetProfile() = 0;
    virtual CCompareDoc* OpenComparisonByType(int type, const std::string& left, const std::string& right) = 0;
    // `type` 0 decides by content, 1 text, 2 binary.
    virtual CCommonDoc* OpenFileForEdit(const std::string& path, int type, bool readOnly) = 0;
    // A file pair opened from a folder or project comparison goes to the user's external comparison
    // tool for its type when there is one: true when a tool was found (and run, or its failure
    // reported), so the built-in comparison is not opened.
    virtual bool OpenWithExternalTool(const std::string& /*left*/, const std::string& /*right*/) { return false; }
};
