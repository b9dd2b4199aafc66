/*
 * Opens the comparison definition through the app and requires a project document. It then expands
 * every level of the tree and prints it with the folder listing, whose status it returns. When the
 * opened document is not a project document, it reports a problem and returns 2.
 */
#include "cli/ProjectComparison.h"
#include "cli/Commands.h"
#include "cli/FolderListing.h"

#include "app/VandrelApp.h"
#include "definitions/CompareParams.h"
#include "foldercompare/FolderCompareDoc.h"
#include "projectcompare/ProjectCompareDoc.h"

#include <cstdio>

int RunProjectComparison(CVandrelApp& app, const CCompareParams& definition, bool json, bool all)
{
    auto* document = dynamic_cast<CProjectCompareDoc*>(app.OpenComparison(definition));
    if (document == nullptr)
    {
        ReportProblem("compare", "the project comparison could not be opened (are both paths project files?)");
        return 2;
    }
    // Every level, whatever the definition's scanning option: the listing is of the whole tree.
    document->ExpandAll();
    return PrintFolderComparison(*document, json, all, stdout);
}
