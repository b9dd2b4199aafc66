// The command line opens the XML library only when a command reads or writes XML (comparison
// files, project files). Linked at start, it brings the shared C++ runtime with it, and relocating
// that runtime is more work than a folder comparison of a thousand small files spends in our own
// code. So this program links the C++ runtime statically, leaves the XML library out of its link,
// and defines here, under the library's own symbol names, the functions of it that the program
// calls; the first call of any of them opens the library and each forwards to the real function.
//
// Every function forwarded takes at most four arguments, all of the integer class (the object
// pointer first, then pointers, bools, enums and sizes), and returns nothing or one integer-class
// value, so one forwarding shape passes any of them on unchanged in the calling convention's
// registers. A call to a function of the library not listed here fails the link, never the run.

#if QUORVANE_XML_ON_DEMAND

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

using Word = std::uintptr_t;
using Forwarded = Word (*)(Word, Word, Word, Word);

void* OpenXmlLibrary()
{
    // Opened once and kept to the end of the process: the objects it made may live that long.
    static void* const library = [] {
        void* handle = dlopen(QUORVANE_XML_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
        {
            // What the dynamic loader would have said at start, had the library been linked.
            std::fprintf(stderr, "quorvane-cli: cannot load the XML library: %s\n", dlerror());
            std::exit(2);
        }
        return handle;
    }();
    return library;
}

Forwarded Resolve(const char* symbol)
{
    void* address = dlsym(OpenXmlLibrary(), symbol);
    if (address == nullptr)
    {
        std::fprintf(stderr, "quorvane-cli: the XML library has no %s: %s\n", symbol, dlerror());
        std::exit(2);
    }
    return reinterpret_cast<Forwarded>(address);
}

} // namespace

// Defines the function whose symbol is `mangled`, forwarding to the library's definition of it.
#define QUORVANE_FORWARD_TO_XML_LIBRARY(name, mangled)                                                  \
    extern "C" Word name(Word a, Word b, Word c, Word d) __asm__(mangled);                             \
    extern "C" Word name(Word a, Word b, Word c, Word d)                                                \
    {                                                                                                  \
        static const Forwarded real = Resolve(mangled);                                                \
        return real(a, b, c, d);                                                                       \
    }

QUORVANE_FORWARD_TO_XML_LIBRARY(XmlDocumentConstruct, "_ZN8tinyxml211XMLDocumentC1EbNS_10WhitespaceE")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlDocumentDestroy, "_ZN8tinyxml211XMLDocumentD1Ev")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlDocumentLoadFile, "_ZN8tinyxml211XMLDocument8LoadFileEPKc")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlDocumentParse, "_ZN8tinyxml211XMLDocument5ParseEPKcm")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlDocumentSaveFile, "_ZN8tinyxml211XMLDocument8SaveFileEP8_IO_FILEb")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlDocumentNewElement, "_ZN8tinyxml211XMLDocument10NewElementEPKc")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlDocumentNewDeclaration, "_ZN8tinyxml211XMLDocument14NewDeclarationEPKc")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlNodeInsertEndChild, "_ZN8tinyxml27XMLNode14InsertEndChildEPS0_")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlNodeFirstChildElement, "_ZNK8tinyxml27XMLNode17FirstChildElementEPKc")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlNodeNextSiblingElement, "_ZNK8tinyxml27XMLNode18NextSiblingElementEPKc")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlElementAttribute, "_ZNK8tinyxml210XMLElement9AttributeEPKcS2_")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlElementFindOrCreateAttribute,
                                "_ZN8tinyxml210XMLElement21FindOrCreateAttributeEPKc")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlElementInsertNewChildElement,
                                "_ZN8tinyxml210XMLElement21InsertNewChildElementEPKc")
QUORVANE_FORWARD_TO_XML_LIBRARY(XmlAttributeSetAttribute, "_ZN8tinyxml212XMLAttribute12SetAttributeEPKc")

#endif
