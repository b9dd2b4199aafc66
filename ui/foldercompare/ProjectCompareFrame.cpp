/*
 * Registers the frame factory for project comparison documents. A document that is not a project
 * comparison gets a plain Qt frame. A project comparison gets the folder comparison window, built
 * with the application's folder comparer, general options and profile.
 */
#include "ui/foldercompare/ProjectCompareFrame.h"

#include "app/VandrelApp.h"
#include "projectcompare/ProjectCompareDoc.h"
#include "ui/QtFrame.h"
#include "ui/foldercompare/FolderCompareFrameEx.h"

void RegisterProjectCompareFrames()
{
    RegisterQtFrameFactory(IDR_PROJECTCOMPARE,
                           [](CCommonDoc& document, IQtFrameHost& host) -> std::unique_ptr<CCommonFrame> {
                               if (dynamic_cast<CProjectCompareDoc*>(&document) == nullptr)
                                   return std::make_unique<CQtFrame>(document, host);
                               CVandrelApp& app = CVandrelApp::Get();
                               return std::make_unique<CFolderCompareFrameEx>(document, host, app.GetFolderComparer(),
                                                                              app.GetGeneralOptions(),
                                                                              app.GetProfile());
                           });
}
