/*
 * A hex-editor document over one buffer. The buffer's modified changes reach the document's flag
 * through CBuffer, and the constructor binds undo, redo and save commands whose enable handlers
 * query the buffer. Opening and saving reread the backup option each time, so a changed setting
 * applies to the next file operation.
 */
#include "binarycompare/BinaryEditDoc.h"

#include "app/framework/CmdUI.h"
#include "app/framework/FrameworkApp.h"
#include "binarycompare/HexEditOptions.h"

void CBinaryEditDoc::CBuffer::SetModified(bool modified)
{
    CHexEditContext::SetModified(modified);
    m_document.SetModifiedFlag(modified);
}

CBinaryEditDoc::CBinaryEditDoc(const CHexEditOptions* options) : m_pOptions(options)
{
    SetIconId(kIconId);
    m_buffer.SetUserInterface(&CFrameworkApp::App().UI());
    OnCommand(ID_BINARY_EDIT_UNDO, [this] { m_buffer.Undo(nullptr, 0); },
              [this](CCmdUI& ui) { ui.Enable(m_buffer.CanUndo()); });
    OnCommand(ID_BINARY_EDIT_REDO, [this] { m_buffer.Redo(nullptr); },
              [this](CCmdUI& ui) { ui.Enable(m_buffer.CanRedo()); });
    OnCommand(ID_BINARY_EDIT_SAVE, [this] { DoFileSave(); }, [this](CCmdUI& ui) { ui.Enable(IsModified()); });
}

bool CBinaryEditDoc::OnNewDocument()
{
    // Drops the content of any file opened before, ahead of the framework's reset of the document.
    m_buffer.Close();
    return CCommonDoc::OnNewDocument();
}

bool CBinaryEditDoc::OnOpenDocument(const std::string& path)
{
    if (m_pOptions != nullptr)
        m_buffer.SetBackupFile(m_pOptions->m_bBackupFile);
    if (!m_buffer.Open(path))
        return false;
    SetPathName(path, false);
    return true;
}

bool CBinaryEditDoc::OnSaveDocument(const std::string& path)
{
    if (m_pOptions != nullptr)
        m_buffer.SetBackupFile(m_pOptions->m_bBackupFile);
    return m_buffer.Save(path);
}
