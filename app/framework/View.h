#pragma once

#include "app/framework/CmdTarget.h"

class CCommonDoc;

// A view observes one document: the document tells its views when something changed, with a hint
// saying what (0 means everything) and an optional object the hint is about.
class CView : public CCmdTarget
{
public:
    ~CView() override;

    CCommonDoc* GetDocument() const { return m_pDocument; }

    // Once, after the frame and all its views exist; by default an update with hint 0.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, long hint, void* object);
    // Timer-like notifications the application broadcasts (for example the settings refresh).
    virtual void OnTimer(unsigned id);

private:
    friend class CCommonDoc;
    CCommonDoc* m_pDocument = nullptr;
};
