// Plays on from a damaged save document. An input that is no document itself is a list of changes to a sound
// one, as random bytes would hardly ever get past the container's checks. Some changes are to bytes of the
// written file, which the player then meets only where it reads that far.
#include "foundation/little_endian.h"
#include "foundation/reload/document_file.h"
#include "menus/saves/save_document.h"
#include "save_fuzzing.h"
#include "world/current_map.h"
#include "world/inventory.h"
#include "world/vehicles.h"

#include <algorithm>
#include <cstdint>

using namespace Reload;

namespace {

constexpr std::string_view slot_file = "game.saves/0.rsav";

// Has every kind of node, but few of each.
std::string sound_save() {
    fill_game_state();
    std::fill(global_vars.begin() + 2, global_vars.end(), 0);
    std::fill(inventory.begin() + 2, inventory.end(), InventorySlot{});
    current_map = 1;
    vehicle_state = {.active = true, .id = 0, .old_speed = 4};

    const DocumentPtr document = CreateDocumentWithRoot(save_root_name);
    Node* root = DocumentRoot(document.get());
    save_rsav_root(root);
    const std::vector<Node*> slots = Children(GetChildByName(root, "party"));
    std::for_each(slots.begin() + 1, slots.end(), [](Node* slot) { FreeNode(slot); });
    Node* npc = AppendChildNode(FindDescendantByName(GetChildByName(root, "maps"), "npcs"), "npc");
    for (const char* name : {"id", "hidden", "x", "y", "d", "fr", "xgo", "ygo", "extra"})
        AppendChildNode(npc, name);
    return SerializeBin(slot_file, document.get()) ? file_content(std::string(slot_file)) : "";
}

void collect_nodes(Node* parent, std::vector<Node*>& nodes) {
    for (Node* child : Children(parent)) {
        nodes.push_back(child);
        collect_nodes(child, nodes);
    }
}

// Each change is a node's number in two bytes, a kind in one, and a value in four. Gives the changes that
// are to bytes of the file, each a position and a byte.
std::vector<int> apply_changes(Node* root, std::string_view changes) {
    std::vector<int> file_changes;
    constexpr std::size_t change_size = 7;
    std::vector<Node*> nodes;
    collect_nodes(root, nodes);
    for (std::size_t at = 0; at < changes.size(); at += change_size) {
        Node* node = nodes[uint16_at(changes, at) % nodes.size()];
        const int value = int32_at(changes, at + 3);
        Node* other = nodes[static_cast<unsigned>(value) % nodes.size()];
        switch (uint8_at(changes, at + 2) % 8) {
        case 0:
            RemoveNodeFromParent(node);
            break;
        case 1:
            RenameNode(node, NodeName(other));
            break;
        case 2:
            AddChild(other, node);
            break;
        case 3:
            SetContentString(node, changes.substr(at));
            break;
        case 4:
            SetContentInteger(node, static_cast<std::int8_t>(value));
            break;
        case 5:
            SetContentInteger(node, std::int64_t{int32_max} + static_cast<std::int8_t>(value));
            break;
        case 6:
            file_changes.push_back(value);
            break;
        default:
            SetContentInteger(node, value);
        }
    }
    return file_changes;
}

void change_bytes(std::string_view file, const std::vector<int>& changes) {
    std::string content = file_content(std::string(file));
    for (const int change : changes)
        content[static_cast<unsigned>(change) % content.size()] = static_cast<char>(change >> 24);
    put_file(std::string(file), content);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    static Play game(game_for_saving());
    static const std::string sound = sound_save();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool is_document = input.starts_with("RELD");
    put_file(std::string(slot_file), is_document ? input : sound);
    if (!is_document) {
        const DocumentPtr document = LoadDocument(slot_file, Loading::immediate);
        const std::vector<int> file_changes = apply_changes(DocumentRoot(document.get()), input);
        if (!SerializeBin(slot_file, document.get()))
            std::abort();
        change_bytes(slot_file, file_changes);
    }
    play_from_first_slot(game, size);
    return 0;
}
