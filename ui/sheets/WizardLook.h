#pragma once

class QWizard;

// The buttons and style both comparison wizards share: "< &Back", "&Next >", "&Finish", "Cancel",
// with Finish always shown.
void SetUpComparisonWizard(QWizard& wizard);
// Finish is enabled on every complete page, not only on the last one of a chain.
void AllowFinishOnEveryPage(QWizard& wizard);
