# The command-line program. Most of its runs compare a few thousand files or fewer, where loading
# and relocating the shared C++ runtime costs more than our own work: it links that runtime
# statically and opens the XML library, which would bring the shared runtime with it, only when a
# command reads or writes XML (cli/XmlLibraryOnDemand.cpp). Sanitizer builds link everything as
# usual: the sanitizers' runtime replaces the C++ runtime's allocation functions.
file(GLOB QUORVANE_CLI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cli/*.cpp)
add_executable(quorvane-cli ${QUORVANE_CLI_SOURCES})
quorvane_target_defaults(quorvane-cli)

set(QUORVANE_XML_SONAME "")
if(NOT QUORVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_OBJDUMP)
    find_library(QUORVANE_XML_LIBRARY_FILE NAMES tinyxml2 HINTS ${TINYXML2_LIBRARY_DIRS})
    if(QUORVANE_XML_LIBRARY_FILE)
        execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${QUORVANE_XML_LIBRARY_FILE}
                        OUTPUT_VARIABLE xml_library_headers ERROR_QUIET)
        if(xml_library_headers MATCHES "SONAME +([^ \n]+)")
            set(QUORVANE_XML_SONAME "${CMAKE_MATCH_1}")
        endif()
    endif()
endif()

target_link_libraries(quorvane-cli PRIVATE quorvane_core)

# Its thousands of relative relocations stored packed: the loader reads and applies a fraction of
# the table at every start. Needs binutils 2.38 and a C library that knows the format (2.36).
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" QUORVANE_LINKER_PACKS_RELOCATIONS)
if(QUORVANE_LINKER_PACKS_RELOCATIONS)
    target_link_options(quorvane-cli PRIVATE "-Wl,-z,pack-relative-relocs")
endif()
if(QUORVANE_XML_SONAME)
    set_target_properties(quorvane-cli PROPERTIES QUORVANE_XML_ON_DEMAND ON)
    target_link_libraries(quorvane-cli PRIVATE ${CMAKE_DL_LIBS})
    target_compile_definitions(quorvane-cli PRIVATE QUORVANE_XML_ON_DEMAND=1
                                                    QUORVANE_XML_LIBRARY="${QUORVANE_XML_SONAME}")
    target_link_options(quorvane-cli PRIVATE -static-libstdc++ -static-libgcc)
endif()
