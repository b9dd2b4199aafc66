/*
 * Unregisters a destroyed view from its document; the initial update becomes a hint-0 update.
 */
#include "app/framework/View.h"

#include "app/framework/CommonDoc.h"

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, long, void*) {}

void CView::OnTimer(unsigned) {}
