# The command-line program. Most of its runs compare a few thousand files or fewer, where loading
# and relocating shared libraries costs more than our own work. It links the C++ runtime statically
# and opens the CRC and XML libraries (the XML library would bring the shared C++ runtime with it)
# only when a command needs them (cli/LibrariesOnDemand.cpp). Sanitizer builds link everything as
# usual: the sanitizers' runtime replaces the C++ runtime's allocation functions.
file(GLOB QUORVANE_CLI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cli/*.cpp)
add_executable(quorvane-cli ${QUORVANE_CLI_SOURCES})
quorvane_target_defaults(quorvane-cli)

# The name the dynamic loader knows a library by (its SONAME), in `out`; empty when not found.
function(quorvane_library_soname out name hints)
    set(${out} "" PARENT_SCOPE)
    find_library(library_file NAMES ${name} HINTS ${hints} NO_CACHE)
    if(library_file AND CMAKE_OBJDUMP)
        execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library_file} OUTPUT_VARIABLE headers ERROR_QUIET)
        if(headers MATCHES "SONAME +([^ \n]+)")
            set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
        endif()
    endif()
endfunction()

set(QUORVANE_CRC_SONAME "")
set(QUORVANE_XML_SONAME "")
if(NOT QUORVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    quorvane_library_soname(QUORVANE_CRC_SONAME isal "${ISAL_LIBRARY_DIRS}")
    quorvane_library_soname(QUORVANE_XML_SONAME tinyxml2 "${TINYXML2_LIBRARY_DIRS}")
endif()

target_link_libraries(quorvane-cli PRIVATE quorvane_core)

# Its thousands of relative relocations stored packed: the loader reads and applies a fraction of
# the table at every start. Needs binutils 2.38 and a C library that knows the format (2.36).
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" QUORVANE_LINKER_PACKS_RELOCATIONS)
if(QUORVANE_LINKER_PACKS_RELOCATIONS)
    target_link_options(quorvane-cli PRIVATE "-Wl,-z,pack-relative-relocs")
endif()
if(QUORVANE_CRC_SONAME AND QUORVANE_XML_SONAME)
    set_target_properties(quorvane-cli PROPERTIES QUORVANE_LIBRARIES_ON_DEMAND ON)
    target_link_libraries(quorvane-cli PRIVATE ${CMAKE_DL_LIBS})
    target_compile_definitions(quorvane-cli PRIVATE QUORVANE_LIBRARIES_ON_DEMAND=1
                                                    QUORVANE_CRC_LIBRARY="${QUORVANE_CRC_SONAME}"
                                                    QUORVANE_XML_LIBRARY="${QUORVANE_XML_SONAME}")
    target_link_options(quorvane-cli PRIVATE -static-libstdc++ -static-libgcc)
endif()
