#pragma once

#include "textcompare/TextSection.h"

class CTextCompareObject;

// Aligns two sides row by row from the sections of a comparison (in real line numbers of sides that
// hold no ghost rows): the unchanged lines between sections face each other, each section's lines
// face each other from its first row, and the shorter side of a section gets ghost rows at its end.
// Marks the rows by section kind, stores the sections' apparent rows, drops the ignored and trivial
// sections, and, unless `ignoreEol`, marks LF_TRIVIAL the unmarked row pairs whose line ends differ.
// Returns the number of trivial differences (trivial sections and line-end differences).
int AlignSides(CTextCompareObject& left, CTextCompareObject& right, CTextSectionList& sections, bool ignoreEol);
