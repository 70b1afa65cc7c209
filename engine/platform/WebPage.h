#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// What the browser page around the game offers and asks for (its script sets and reads these
// members of the runtime's `Module`). Outside a page (the desktop, the Node.js build) every
// call does nothing or answers that no page said anything, so the app calls them everywhere.
class WebPage {
public:
    // Whether this copy of the game holds the data folder's lock: the page asks the browser
    // (one tab at a time) and sets `Module.zwDataLockHeld` before the game starts. Empty when
    // nothing says so, and the store locks the folder itself.
    static std::optional<bool> DataLockHeld();

    // A write reached the store's file: calls `Module.zwStoreCommitted()` when the page
    // defines it (the page writes its persistent storage out there).
    static void StoreCommitted();

    // What `Module.zwDumpPrefs()` and `Module.zwDumpScene()` return to the page's tests: the
    // texts --dump-prefs and --dump-scene would write at that moment. Empty functions (the
    // default, and once the game is gone) give empty text.
    static void SetDumps(std::function<std::string()> prefs, std::function<std::string()> scene);

    // A browser keeps its audio suspended until the player touches, clicks or types; this
    // resumes it at the next such gesture, from inside its handler as browsers require, and
    // again after the browser suspended it (the tab hidden). Nothing outside a page.
    static void ResumeAudioOnGesture();
};

}  // namespace engine
