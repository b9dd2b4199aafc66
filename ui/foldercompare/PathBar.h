#pragma once

#include <QWidget>

#include <string>

class CFolderCompareDoc;
class CFolderComparer;
class QComboBox;
class QLabel;
class QToolButton;

// What a path bar says when the typed path is not a folder it can compare.
std::string NotAFolderText(const std::string& path, const std::string& reason);

// The bar above a pane: the side's root folder in an editable box with the side's recent folders,
// Go, Browse and Up One Level, and a mark while the side is read-only. The recent folders are
// those of `comparer`, which must outlive the bar.
class CPathBar : public QWidget
{
    Q_OBJECT
public:
    CPathBar(CFolderCompareDoc& document, const CFolderComparer& comparer, int side,
             QWidget* parent = nullptr);

    void SetSide(int side);
    int GetSide() const { return m_nSide; }
    // Shows the side's root path, its recent folders and its read-only state.
    void UpdateFromDocument();
    QString GetPathText() const;
    void SetPathText(const QString& text);
    bool IsReadOnlyShown() const;
    bool IsQuickMergeShown() const;

    // The typed path becomes the side's root; false when it is no folder (in a project window: no
    // project file) or nothing changed.
    bool Go();
    // A folder chooser, or in a project window a chooser of project files.
    void Browse();
    bool UpOneLevel();

private:
    bool ChangeSide(const std::string& path);
    // A project window's side takes only an existing project file; anything else is refused with
    // a message.
    bool GoToProject(const std::string& path);

    CFolderCompareDoc& m_doc;
    const CFolderComparer& m_comparer;
    int m_nSide;
    QComboBox* m_pPath = nullptr;
    QToolButton* m_pGo = nullptr;
    QToolButton* m_pBrowse = nullptr;
    QToolButton* m_pUp = nullptr;
    QLabel* m_pReadOnly = nullptr;
    QLabel* m_pQuickMerge = nullptr;
};
