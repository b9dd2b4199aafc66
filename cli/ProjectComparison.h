#pragma once

class CCompareParams;
class CVandrelApp;

// Runs a project comparison through the program's project document, builds the whole tree and
// prints it as the folder comparison listing does (paths are the item names from the projects
// down). Returns the exit status: 0 identical, 1 different, 2 trouble.
int RunProjectComparison(CVandrelApp& app, const CCompareParams& definition, bool json, bool all);
