// Commands that fill, edit, search and show the script strings. Their positions count from 1.
#include "foundation/strings.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "gamedata/record_names.h"
#include "gamedata/text_boxes.h"
#include "graphics/screen_palette.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "script/plot_strings.h"
#include "world/main_loop.h"
#include "world/party.h"
#include "world/text_inserts.h"

namespace {

// A character must fit in one byte. Codes are tested against this before they are cast to char.
constexpr int last_character_code = 255;

// Null after reporting a bad id.
PlotString* checked_string(int id) {
    // The pointer leads into the shared array, so what a command writes through it is seen by all
    // later commands that use the same id.
    return check_string_id_arg(id) ? &plotstrings[id] : nullptr;
}

std::string* checked_text(int id) {
    return check_string_id_arg(id) ? &plotstrings[id].text : nullptr;
}

// A null text is accepted, so callers can pass on the result of checked_text untested. An empty
// text has no valid position, because the range from 1 to 0 holds nothing.
bool has_position(const std::string* text, int position) {
    return text && in_range_int(position, 1, size_of(*text));
}

// Returns the new length.
int append(std::string& text, std::string_view more) {
    // The new piece is compared with the room that is left. It is added whole or not at all: with
    // room for 10 characters, a piece of 11 is reported, and the length returned is the old one.
    if (size_of(more) <= longest_script_text - size_of(text))
        text += more;
    else
        command_error("string is too long", error_level::bad_operation);
    return size_of(text);
}

// Showing.

void showstring(int id) {
    // A bad id is ignored without an error. The line gets a copy, so later edits to the string
    // don't show until the script calls this again.
    if (valid_index(plotstrings, id))
        show_value_line = plotstrings[id].text;
}

void trace(int id) {
    // The text is passed as an argument and not as the format, so braces in it are logged as they
    // stand.
    if (const std::string* text = checked_text(id))
        debug("TRACE: {}", *text);
}

void positionstring(int id, int x, int y) {
    if (PlotString* string = checked_string(id)) {
        string->x = x;
        string->y = y;
    }
}

template <int PlotString::*coordinate>
int string_position(int id) {
    const PlotString* string = checked_string(id);
    return string ? string->*coordinate : 0;
}

void stringcolor(int id, int color, int background) {
    if (PlotString* string = checked_string(id)) {
        // Colours outside the palette are moved to its nearest end, so -1 becomes 0, and no error
        // is reported.
        string->color = clamp_int(color, 0, master_palette_size - 1);
        string->background_color = clamp_int(background, 0, master_palette_size - 1);
    }
}

// Null for a bad id, which is reported, and for a bad bit, which is not.
bool* string_flag(int id, int bit) {
    // Bits 0 and 1 have named fields, and the bits from 2 on are kept in spare_flags.
    constexpr int visible_bit = 0;
    constexpr int plain_bit = 1;
    constexpr int first_spare_bit = 2;

    PlotString* string = checked_string(id);
    // The highest bit follows the size of the array: four spare flags would allow bits 0 to 5.
    if (!string || !in_range_int(bit, 0, first_spare_bit + size_of(string->spare_flags) - 1))
        return nullptr;
    if (bit == visible_bit)
        return &string->visible;
    // Spare flags are stored from 0, so bit 5 is spare_flags[3]. The range check above keeps this
    // index inside the array.
    return bit == plain_bit ? &string->plain : &string->spare_flags[bit - first_spare_bit];
}

void setstringbit(int id, int bit, bool on) {
    if (bool* flag = string_flag(id, bit))
        *flag = on;
}

bool getstringbit(int id, int bit) {
    const bool* flag = string_flag(id, bit);
    // False is given for a flag that is off and also for an id or bit that is not valid.
    return flag && *flag;
}

// Editing.

void clearstring(int id) {
    if (std::string* text = checked_text(id))
        text->clear();
}

int appendascii(int id, int code) {
    std::string* text = checked_text(id);
    // Code 0 is allowed, since a std::string can hold a null character and still know its length.
    // A bad code gives 0 and not the present length.
    if (!text || !in_range_int(code, 0, last_character_code))
        return 0;
    // The count comes before the character in this constructor, which makes a text of exactly one
    // character.
    return append(*text, std::string(1, static_cast<char>(code)));
}

int appendnumber(int id, int number) {
    std::string* text = checked_text(id);
    // The sign counts towards the length: -45 adds three characters.
    return text ? append(*text, std::to_string(number)) : 0;
}

void copystring(int destination_id, int source_id) {
    std::string* destination = checked_text(destination_id);
    const std::string* source = checked_text(source_id);
    // Nothing is written unless both ids are good, so a bad source doesn't empty the destination.
    if (destination && source)
        *destination = *source;
}

// The source is left as it was, unless both ids are the same; then "abc" becomes "abcabc".
int concatenatestrings(int destination_id, int source_id) {
    std::string* destination = checked_text(destination_id);
    const std::string* source = checked_text(source_id);
    return destination && source ? append(*destination, *source) : 0;
}

void deletechar(int id, int position) {
    // Position 1 is index 0. The check matters because erase throws when it is given an index past
    // the end.
    if (std::string* text = checked_text(id); has_position(text, position))
        text->erase(position - 1, 1);
}

void replacechar(int id, int position, int code) {
    std::string* text = checked_text(id);
    // The text keeps its length, as one character is overwritten in place. A bad position or code
    // changes nothing and is not reported.
    if (has_position(text, position) && in_range_int(code, 0, last_character_code))
        (*text)[position - 1] = static_cast<char>(code);
}

void trimstring(int id, int start, int count) {
    // A start of -1 is a signal and not a position: only the blanks at the ends are removed, and
    // the count is ignored.
    constexpr int blanks_only = -1;

    std::string* text = checked_text(id);
    if (!text)
        return;
    // Scripts count from 1, so this is how many characters go from the front. For "abcdef", start
    // 2 and count 3 skip one character and keep "bcd". A start of 0 or less counts as 1.
    const int skipped = max_int(start, 1) - 1;
    // The signal is tested on start itself, since skipped is 0 for -1 just as it is for 1. The
    // next branch clears the text when nothing would be kept, which also keeps substr from
    // throwing on a start past the end. A count that is too long simply runs to the end of the
    // text.
    if (start == blanks_only)
        *text = std::string(trim(*text));
    else if (skipped >= size_of(*text) || count < 1)
        text->clear();
    else
        *text = text->substr(skipped, count);
}

void expandstring(int id) {
    // The result replaces the string, so the inserts are gone from it and later changes in the
    // game don't alter it.
    if (std::string* text = checked_text(id))
        *text = expand_text_inserts(*text);
}

// Reading.

int stringlength(int id) {
    const std::string* text = checked_text(id);
    return text ? size_of(*text) : 0;
}

int asciifromstring(int id, int position) {
    const std::string* text = checked_text(id);
    // A position outside the text gives 0, which is also the answer for a stored null character.
    return has_position(text, position) ? (*text)[position - 1] : 0;
}

int searchstring(int id, int sought_id, int start) {
    const std::string* text = checked_text(id);
    const std::string* sought = checked_text(sought_id);
    // A start beyond the end is moved back to the last character: 50 in a text of 10 becomes 10.
    // The last argument asks for the first match from there on.
    return text && sought ? instr_nth_from(clamp_int(start, 1, size_of(*text)), *text, *sought, 1) : 0;
}

int stringcompare(int first_id, int second_id) {
    const std::string* first = checked_text(first_id);
    const std::string* second = checked_text(second_id);
    // Equal texts give -1 and others 0, including when an id is bad. The comparison is exact, so
    // capitals and blanks count.
    return minus_one_if(first && second && *first == *second);
}

int numberfromstring(int id, int fallback) {
    const std::string* text = checked_text(id);
    // The fallback is for a text that can't be read as a number. A bad id gives 0 and not the
    // fallback.
    return text ? string_to_int(*text, fallback) : 0;
}

// The script's own literals. Authors never see these two commands, so errors name what they wrote instead.

std::optional<std::string> literal_for(int id, int offset, std::string_view syntax) {
    // The id is tested before the literal is read. An empty result tells the caller to stop, so
    // the callers can index plotstrings without a check of their own.
    if (!script_arg_check(id, 0, plotstring_count - 1, "string ID", {.context = syntax}))
        return std::nullopt;
    return script_literal(offset);
}

void setstringfromtable(int id, int offset) {
    // The raw string keeps the quotation marks in the syntax shown to authors. The literal is a
    // local copy and can be moved into place.
    if (std::optional<std::string> literal = literal_for(id, offset, R"($# = "...")"))
        plotstrings[id].text = std::move(*literal);
}

void appendstringfromtable(int id, int offset) {
    // The length limit in append holds for literals too, but the new length is not given to the
    // script.
    if (const std::optional<std::string> literal = literal_for(id, offset, R"($# + "...")"))
        append(plotstrings[id].text, *literal);
}

// The game's names and texts.

void stringfromtextbox(int id, int box, int line, int expansion) {
    // Any expansion number but -1 has the inserts filled in.
    constexpr int keep_inserts = -1;

    std::string* text = checked_text(id);
    if (!text)
        return;
    // A box or line out of range is moved to the nearest one and not refused: if the last box is
    // 120, box 999 reads box 120.
    const TextBox record = LoadTextBox(clamp_int(box, 0, gen[gen_word::last_text_box]));
    // This refers to a line inside the local record and copies nothing. Blanks are trimmed after
    // the inserts are filled in, so those that an insert leaves at the ends go as well.
    const std::string& written = record.lines[clamp_int(line, 0, text_box_line_count - 1)];
    *text = trim(expansion == keep_inserts ? written : expand_text_inserts(written));
}

bool getheroname(int id, int slot) {
    std::string* text = checked_text(id);
    // The string id has been checked by now, so a script that gets both arguments wrong hears of
    // both.
    if (!check_party_slot_arg(slot) || !text)
        return false;
    *text = hero_names[slot];
    return true;
}

bool setheroname(int id, int slot) {
    const std::string* text = checked_text(id);
    if (!check_party_slot_arg(slot) || !text)
        return false;
    // The slot's hero gets the text as it is now; editing the string later means calling this
    // again.
    hero_names[slot] = *text;
    return true;
}

bool getitemname(int id, int item) {
    std::string* text = checked_text(id);
    // A bad string id ends the test here, so the item is checked only when there is a string to
    // fill.
    if (!text || !check_item_id_arg(item))
        return false;
    *text = item_name(item);
    return true;
}

bool getmapname(int id, int map) {
    std::string* text = checked_text(id);
    // A map number out of range gives false without an error and leaves the string as it was.
    if (!text || !valid_record(map, gen_word::last_map))
        return false;
    *text = map_name(map);
    return true;
}

// Reads one record further than it is asked to, and games allow for that.
bool getattackname(int id, int attack) {
    std::string* text = checked_text(id);
    // The check is made on the number as given, before 1 is added, so the last attack passes and
    // the record after it is read.
    if (!text || !valid_record(attack, gen_word::last_attack))
        return false;
    *text = attack_name(wrapping_add(attack, 1));
    return true;
}

bool getattacknameid(int id, int attack_plus_one) {
    std::string* text = checked_text(id);
    // Numbers here are the attack + 1. If the last attack is 40, the range is 1 to 41, and 1 reads
    // attack 0. Number 5 reads attack 4 here, while getattackname reads attack 6 for it.
    const int attack_count = wrapping_add(gen[gen_word::last_attack], 1);
    if (!script_arg_check(attack_plus_one, 1, attack_count, "attack ID") || !text)
        return false;
    *text = attack_name(attack_plus_one - 1);
    return true;
}

bool getglobalstring(int id, int number) {
    constexpr int longest_global_text = 255;

    std::string* text = checked_text(id);
    // A bad number is refused quietly, and the old text stays in the string.
    if (!text || !in_range_int(number, 0, last_global_text))
        return false;
    *text = global_text(number, "", longest_global_text);
    return true;
}

void getsongname(int id, int song) {
    // A negative song leaves the string unchanged, and the script gets no result to tell it so.
    if (std::string* text = checked_text(id); text && song >= 0)
        *text = song_name(song);
}

// The commands showvalue and showstring write to the same line, so the later one replaces the
// other's text, and shownovalue empties it for both.
constexpr Command commands[] = {
    command("showvalue", [](int number) { show_value_line = std::to_string(number); }),
    command("shownovalue", [] { show_value_line.clear(); }),
    command<showstring>("showstring"),
    command<trace>("trace"),
    command<positionstring>("positionstring"),
    command<string_position<&PlotString::x>>("stringx"),
    command<string_position<&PlotString::y>>("stringy"),
    command<stringcolor>("stringcolor"),
    command<setstringbit>("setstringbit"),
    command<getstringbit>("getstringbit"),

    command<clearstring>("clearstring"),
    command<appendascii>("appendascii"),
    command<appendnumber>("appendnumber"),
    command<copystring>("copystring"),
    command<concatenatestrings>("concatenatestrings"),
    command<deletechar>("deletechar"),
    command<replacechar>("replacechar"),
    command<trimstring>("trimstring"),
    command<expandstring>("expandstring"),

    command<stringlength>("stringlength"),
    command<asciifromstring>("asciifromstring"),
    command<searchstring>("searchstring"),
    command<stringcompare>("stringcompare"),
    command<numberfromstring>("numberfromstring"),

    command<setstringfromtable>("setstringfromtable"),
    command<appendstringfromtable>("appendstringfromtable"),

    command<stringfromtextbox>("stringfromtextbox"),
    command<getheroname>("getheroname"),
    command<setheroname>("setheroname"),
    command<getitemname>("getitemname"),
    command<getmapname>("getmapname"),
    command<getattackname>("getattackname"),
    command<getattacknameid>("getattacknameid"),
    command<getglobalstring>("getglobalstring"),
    command<getsongname>("getsongname"),
};

} // namespace

CommandFamily string_commands() {
    return commands;
}
