// The command line opens the CRC and XML libraries only when a command uses them (a comparison by
// CRC, comparison files, project files). Loading and relocating shared libraries at every start
// costs more than a folder comparison of a thousand small files spends in our own code, and the XML
// library brings the shared C++ runtime with it. So this program links the C++ runtime statically,
// leaves both libraries out of its link, and defines here, under the libraries' own symbol names,
// the functions of them that it calls; the first call of any of them opens its library and each
// forwards to the real function.
//
// Every function forwarded takes at most four arguments, all of the integer class (object pointers,
// pointers, bools, enums, sizes), and returns nothing or one integer-class value, so one forwarding
// shape passes any of them on unchanged in the calling convention's registers. A call to a function
// of these libraries not listed here fails the link, never the run.

#if QUORVANE_LIBRARIES_ON_DEMAND

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

using Word = std::uintptr_t;
using Forwarded = Word (*)(Word, Word, Word, Word);

// Opened once and kept to the end of the process: what the library made may live that long.
void* Open(const char* library, const char* purpose)
{
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        // What the dynamic loader would have said at start, had the library been linked. The
        // process ends here, on whichever thread asked, without running the destructors that
        // would wait for the other threads.
        std::fprintf(stderr, "quorvane-cli: cannot load the %s library: %s\n", purpose, dlerror());
        std::_Exit(2);
    }
    return handle;
}

void* CrcLibrary()
{
    static void* const library = Open(QUORVANE_CRC_LIBRARY, "CRC");
    return library;
}

void* XmlLibrary()
{
    static void* const library = Open(QUORVANE_XML_LIBRARY, "XML");
    return library;
}

Forwarded Resolve(void* library, const char* symbol)
{
    void* address = dlsym(library, symbol);
    if (address == nullptr)
    {
        std::fprintf(stderr, "quorvane-cli: a library has no %s: %s\n", symbol, dlerror());
        std::_Exit(2);
    }
    return reinterpret_cast<Forwarded>(address);
}

} // namespace

// Defines the function whose symbol is `mangled`, forwarding to `library`'s definition of it.
#define QUORVANE_FORWARD(library, name, mangled)                                                        \
    extern "C" Word name(Word a, Word b, Word c, Word d) __asm__(mangled);                             \
    extern "C" Word name(Word a, Word b, Word c, Word d)                                                \
    {                                                                                                  \
        static const Forwarded real = Resolve(library(), mangled);                                     \
        return real(a, b, c, d);                                                                       \
    }

QUORVANE_FORWARD(CrcLibrary, CrcGzipReflected, "crc32_gzip_refl")

QUORVANE_FORWARD(XmlLibrary, XmlDocumentConstruct, "_ZN8tinyxml211XMLDocumentC1EbNS_10WhitespaceE")
QUORVANE_FORWARD(XmlLibrary, XmlDocumentDestroy, "_ZN8tinyxml211XMLDocumentD1Ev")
QUORVANE_FORWARD(XmlLibrary, XmlDocumentLoadFile, "_ZN8tinyxml211XMLDocument8LoadFileEPKc")
QUORVANE_FORWARD(XmlLibrary, XmlDocumentParse, "_ZN8tinyxml211XMLDocument5ParseEPKcm")
QUORVANE_FORWARD(XmlLibrary, XmlDocumentSaveFile, "_ZN8tinyxml211XMLDocument8SaveFileEP8_IO_FILEb")
QUORVANE_FORWARD(XmlLibrary, XmlDocumentNewElement, "_ZN8tinyxml211XMLDocument10NewElementEPKc")
QUORVANE_FORWARD(XmlLibrary, XmlDocumentNewDeclaration, "_ZN8tinyxml211XMLDocument14NewDeclarationEPKc")
QUORVANE_FORWARD(XmlLibrary, XmlNodeInsertEndChild, "_ZN8tinyxml27XMLNode14InsertEndChildEPS0_")
QUORVANE_FORWARD(XmlLibrary, XmlNodeFirstChildElement, "_ZNK8tinyxml27XMLNode17FirstChildElementEPKc")
QUORVANE_FORWARD(XmlLibrary, XmlNodeNextSiblingElement, "_ZNK8tinyxml27XMLNode18NextSiblingElementEPKc")
QUORVANE_FORWARD(XmlLibrary, XmlElementAttribute, "_ZNK8tinyxml210XMLElement9AttributeEPKcS2_")
QUORVANE_FORWARD(XmlLibrary, XmlElementFindOrCreateAttribute, "_ZN8tinyxml210XMLElement21FindOrCreateAttributeEPKc")
QUORVANE_FORWARD(XmlLibrary, XmlElementInsertNewChildElement, "_ZN8tinyxml210XMLElement21InsertNewChildElementEPKc")
QUORVANE_FORWARD(XmlLibrary, XmlAttributeSetAttribute, "_ZN8tinyxml212XMLAttribute12SetAttributeEPKc")

#endif
