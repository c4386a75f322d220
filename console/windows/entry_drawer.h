// How an entry is drawn on the Windows console: the drawer that entries/
// asks to draw each attempt at an entry (entry_view.cpp). terminal/ has a
// file of the same name for a terminal driven by escape sequences.
#pragma once

#include <string_view>

class EntryDrawer {
public:
    bool terminal() const;                // standard output is the console
    bool erases() const { return true; }  // the console always places its cursor
    void begin();                         // where the entry begins
    void taken(std::string_view) {}
    void erase(std::string_view typed);   // the entry and its message blanked
    void note_below(const char* message); // the refusal below, the cursor back
    void retype(std::string_view typed);
    void note_again(const char*) {}       // never: the console erases
};
