/*
 * Resolves a trigger number to a script id by indexing a table read from a lump and kept between
 * calls. Numbers below first_trigger_id are returned at once, without a look at the table. A
 * record whose id is 0 is reported under the name that the record itself holds.
 */
#include "script/trigger_lookup.h"

#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/records.h"
#include "gamedata/record_strings.h"
#include "gamedata/script_format.h"
#include "script/errors.h"

#include <fmt/core.h>

#include <vector>

namespace {

// Some triggers fire at every step or key, so their table is read only once.
const std::vector<ScriptRecord>& lookup_records(int table) {
    // One table is kept at a time, so calls that alternate between two tables read a file each
    // time. The returned reference shows other records once a call for another game or table has
    // refilled the vector.
    static std::vector<ScriptRecord> records;
    static std::string records_game;
    static int records_table = 0;
    if (records_game != opened_game_tag() || records_table != table) {
        records_game = opened_game_tag();
        records_table = table;
        records.clear();
        const std::string path = working_lump(fmt::format("lookup{}.bin", table));
        File file(path, FileMode::read);
        for (ScriptRecord record{};
             size_of(records) < most_trigger_records && loadrecord(record, file, size_of(record));)
            records.push_back(record);
        if (size_of(records) == most_trigger_records && !file.at_end())
            debug("{} is damaged: it holds more records than there are trigger numbers", path);
    }
    return records;
}

} // namespace

int script_id_from_trigger(int trigger, int table) {
    if (trigger < first_trigger_id)
        return trigger;
    const std::vector<ScriptRecord>& records = lookup_records(table);
    if (!valid_index(records, trigger - first_trigger_id))
        return trigger;

    // Record 0 belongs to first_trigger_id itself, so trigger first_trigger_id + 2 reads record 2.
    const ScriptRecord& record = records[trigger - first_trigger_id];
    const int id = record[script_id_word];
    if (id == 0)
        Scripterr(fmt::format("Script {} is used but has not been imported",
                              intbuf_to_string(record, script_name_word, script_name_limit)),
                  error_level::corrupt_script);
    return id;
}
