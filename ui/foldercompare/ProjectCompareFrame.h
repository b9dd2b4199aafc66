#pragma once

// Registers the frame of the project comparison documents: the folder comparison window, whose
// panes show a project comparison's own column set.
void RegisterProjectCompareFrames();
