#pragma once

#include "app/framework/CommonDoc.h"
#include "comparedoc/CompareDocHost.h"
#include "definitions/CompareParams.h"
#include "watch/FileWatcher.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CGeneralOptions;

// Result codes of a comparison.
inline constexpr int RESULT_UNKNOWN = 0;
inline constexpr int RESULT_IDENTICAL = 1;
inline constexpr int RESULT_SAME = 2;
inline constexpr int RESULT_SIMILAR = 3;
inline constexpr int RESULT_DIFFERENT = 4;
inline constexpr int RESULT_COMPARING = 5;
inline constexpr int RESULT_ERROR = 6;

// "Unknown", "Identical", "Same", "Similar", "Different", "Comparing", "Error"; "" for other codes.
std::string_view ResultCodeText(int code);

// What a comparison document compares with: the status of the last run and, in the documents'
// own contexts, the compared objects.
class CCompareContext
{
public:
    virtual ~CCompareContext() = default;
    virtual std::uint32_t GetStatus() const { return m_dwStatus; }
    virtual void SetStatus(std::uint32_t status) { m_dwStatus = status; }

protected:
    std::uint32_t m_dwStatus = RESULT_UNKNOWN;
};

// Commands every comparison document handles.
inline constexpr unsigned ID_COPY_LEFT_PATH = 40441;
inline constexpr unsigned ID_COPY_RIGHT_PATH = 40442;
inline constexpr unsigned ID_COPY_BOTH_PATHS = 40443;
inline constexpr unsigned ID_SAVE_COMPARISON = 40110;
inline constexpr unsigned ID_GENERATE_SCRIPT = 47002;
inline constexpr unsigned ID_SHOW_RESULT = 48030;

// The base of the four comparison documents: its definition, the change monitor of each side, the
// last result shown and whether it has compared. The documents of each type add the comparison.
class CCompareDoc : public CCommonDoc, public IFileWatchDocument
{
public:
    static constexpr std::string_view kComparisonFileFilter = "Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||";

    // `host` and `options` belong to the application and outlive the document.
    CCompareDoc(int type, ICompareDocHost& host, const CGeneralOptions& options);
    ~CCompareDoc() override;

    int GetType() const { return m_nType; }
    virtual CCompareParams* GetParams() const { return m_pParams.get(); }
    // The context of the last comparison; its status is one of the RESULT_ codes.
    virtual CCompareContext& GetResult() { return m_result; }
    virtual bool IsSideModified(int side) const;
    virtual std::string GetSidePath(int side) const;
    virtual std::string_view GetResultText();
    virtual void SetSideReadOnly(int side, bool readOnly);
    // Takes a copy of the definition and runs the comparison; the base remembers the pair and the
    // definition, the documents compare. False when nothing could be shown.
    virtual bool OpenComparison(const CCompareParams& params);
    // Watches the side's file for changes by other programs, when the option is on and it exists.
    virtual void StartWatching(int side);
    virtual void StopWatching(int side);
    bool IsWatching(int side) const { return m_nWatchIds[side] != 0; }
    // When the result code differs from the last one: optionally shows it in the main window,
    // refreshes the lists of open comparisons, and remembers it.
    virtual void UpdateResult(bool notify, int value);

    // The document's frame is shown for the first time after OpenComparison: the documents that
    // compare in steps start their first run here.
    virtual void OnFirstShown() {}

    bool IsCompared() const { return m_bCompared; }
    // The title of the definition: "left[ *] : right[ *]".
    void UpdateTitle();

    void OnCloseDocument() override;
    void SetPathName(std::string path, bool addToRecent = true) override;
    WindowId GetFirstViewWindow() const override;

    // Writes the definition as a comparison file of one entry; the file becomes the document's
    // path. False (with the reason) when it could not be written.
    bool SaveComparisonTo(const std::string& path, std::string& whyNot);

protected:
    ICompareDocHost& Host() const { return m_host; }
    const CGeneralOptions& GeneralOptions() const { return m_options; }

    std::unique_ptr<CCompareParams> m_pParams;
    CCompareContext m_result;

private:
    void OnSaveComparison();

    ICompareDocHost& m_host;
    const CGeneralOptions& m_options;
    int m_nType;
    std::array<std::uint32_t, 2> m_nWatchIds{0, 0};
    int m_nLastResult = RESULT_UNKNOWN;
    bool m_bCompared = false;
};
