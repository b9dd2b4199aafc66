/* The C entry surface of libquorvaneshell.so: the comparison menu of a file manager. Every text
   is UTF-8 (bytes of a path as they are); a returned pointer stays valid until the next call on the
   same menu or its destruction. */
#ifndef QUORVANE_SHELL_H
#define QUORVANE_SHELL_H

#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif

#define QUORVANE_SHELL_EXPORT __attribute__((visibility("default")))

    typedef struct quorvane_shell_menu quorvane_shell_menu;

    /* The menu for `count` selected paths. `folder`, when not NULL, is the folder the items were
       dropped on, or with no selection the folder whose background was clicked. Reads the user's
       settings and remembered first items. Never NULL; a selection the menu does not serve has no
       entries. */
    QUORVANE_SHELL_EXPORT quorvane_shell_menu*
    quorvane_shell_menu_create(const char* folder, const char* const* paths, int count);
    QUORVANE_SHELL_EXPORT void quorvane_shell_menu_destroy(quorvane_shell_menu* menu);

    /* The entries, depth first: a submenu comes before its entries. */
    QUORVANE_SHELL_EXPORT int quorvane_shell_menu_entry_count(const quorvane_shell_menu* menu);
    /* The text of entry `index` ("&" marks the access key, "&&" is a plain "&"), or NULL for a bad
       index. `parent` receives the index of its submenu or -1; `offset` the command's identifier offset,
       -1 for a submenu; `code` its command code, 0 for a submenu. Any of them may be NULL. */
    QUORVANE_SHELL_EXPORT const char* quorvane_shell_menu_entry(const quorvane_shell_menu* menu, int index,
                                                                int* parent, int* offset, int* code);
    /* The status text of a command, "" when it has none. */
    QUORVANE_SHELL_EXPORT const char* quorvane_shell_menu_help_text(quorvane_shell_menu* menu, int offset);
    /* The program's argument vector a command starts, NULL-terminated, or NULL when it starts nothing.
       `chosen` is the other item of "Compare To..." (NULL: none chosen). */
    QUORVANE_SHELL_EXPORT const char* const* quorvane_shell_menu_arguments(quorvane_shell_menu* menu,
                                                                           int offset, const char* chosen);
    /* Runs a command: remembers a first item, or starts the program (never through a shell) and does
       not wait for it. For "Compare To..." with `chosen` NULL the library's helper asks for the other
       item. 1 on success, 0 on failure. */
    QUORVANE_SHELL_EXPORT int quorvane_shell_menu_invoke(quorvane_shell_menu* menu, int offset,
                                                         const char* chosen);

#ifdef __cplusplus
}
#endif

#endif
