// Shorthands for the tests of saved games.
#pragma once

#include "foundation/reload/document_file.h"
#include "foundation/reload/node_path.h"
#include "menus/saves/save_files.h"
#include "menus/saves/save_slots.h"
#include "support/full_save.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/game_lifecycle.h"

#include <gmock/gmock.h>

// Loads as the main loop does, and comes back before the loaded game's first tick.
inline void load_slot(Play& game, int slot) {
    game.start([slot] { load_during_play(slot); });
    ASSERT_FALSE(game.busy()) << game.text();
}

// A slot's document, to be read or tampered with by path.
class SlotDocument {
public:
    explicit SlotDocument(int slot)
        : slot_(slot), document_(Reload::LoadDocument(save_slot_file(slot), Reload::Loading::immediate)) {}

    Reload::Node* root() const { return Reload::DocumentRoot(document_.get()); }
    Reload::Node* operator[](std::string_view path) const { return Reload::NodeByPath(root(), path); }

    void set(std::string_view path, std::int64_t value) const {
        ASSERT_TRUE((*this)[path]) << path;
        Reload::SetContentInteger((*this)[path], value);
    }
    void remove(std::string_view path) const { Reload::FreeNode((*this)[path]); }
    void write() const { ASSERT_TRUE(Reload::SerializeBin(save_slot_file(slot_), document_.get())); }

    // Writes the document with the node at the path in a form that no reader knows, so that it and the
    // siblings after it cannot be read, while all around them can.
    void write_damaged(std::string_view path) const {
        constexpr std::string_view marker = "<damaged node>";
        constexpr char unknown_type = 9;
        ASSERT_TRUE((*this)[path]) << path;
        Reload::SetContentString((*this)[path], marker);
        write();
        std::string content = file_content(save_slot_file(slot_));
        const std::size_t at = content.find(marker);
        ASSERT_NE(at, std::string::npos);
        content[at - 2] = unknown_type; // before the length of the text
        put_file(save_slot_file(slot_), content);
    }

private:
    int slot_;
    Reload::DocumentPtr document_;
};

inline void put_old_slot(int slot, const OldSlotWords& words) {
    constexpr std::size_t slot_bytes = 60000;
    std::string file = file_content("game.sav");
    file.resize(std::max(file.size(), (slot + 1) * slot_bytes));
    put_file("game.sav", file.replace(slot * slot_bytes, slot_bytes, old_slot_bytes(words)));
}
