#pragma once

#include "comparedoc/CompareDoc.h"

#include <memory>

class CFolderCompareItem;
class CFolderCompareParams;

// What a folder comparison document compares: its two root folders under one root item, and the
// document-level verdict shown in the tab (the root item's status, 2 when both roots are the same
// folder, 5 while a comparison runs).
class CFolderCompareContext : public CCompareContext
{
public:
    CFolderCompareContext();
    ~CFolderCompareContext() override;

    // Drops the previous root item and opens the roots of `params`: a side whose path exists gets
    // its root folder; a path that exists but is no folder fails (-1). Without any existing path
    // there is no root item and the open succeeds (0).
    virtual int Open(const CFolderCompareParams& params);
    // 2 when both roots are the same path, else the root item's status.
    virtual void UpdateStatus();

    CFolderCompareItem* GetRootItem() const { return m_pRootItem.get(); }
    const CFolderCompareParams* GetParams() const { return m_pParams; }

protected:
    // For contexts that open their roots their own way.
    void SetOpened(const CFolderCompareParams& params, std::unique_ptr<CFolderCompareItem> root)
    {
        m_pParams = &params;
        m_pRootItem = std::move(root);
    }

private:
    const CFolderCompareParams* m_pParams = nullptr;
    std::unique_ptr<CFolderCompareItem> m_pRootItem;
};
