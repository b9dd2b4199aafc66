#pragma once

#include "projectcompare/Project.h"

#include <memory>
#include <string_view>

// The reader of a project type's file: the type's IDE name (as the project types name it) and the
// file's extension, lowered (".mak" goes to the reader of the IDE that wrote it). Null when the type
// has no reader for that extension.
std::unique_ptr<CProject> CreateReaderFor(std::string_view ideName, std::string_view extension);
