/*
 * Stores the page's comparison type and tab title; the next id starts at -1.
 */
#include "ui/sheets/CommonPageEx.h"

CCommonPageEx::CCommonPageEx(int type, const QString& shortTitle, QWidget* parent)
    : QWizardPage(parent), m_nType(type), m_strShortTitle(shortTitle)
{
}
