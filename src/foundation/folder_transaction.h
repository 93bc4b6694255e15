// Changes to the files of one folder that stand or fall together, even when the program is killed or the
// power fails halfway. Before a file of the folder first changes, a copy of its old content is made beside it
// and named in a journal in the folder; committing deletes the copies and then the journal. A run that finds
// a journal that was never committed puts every copy back, and deletes the files that the changes created.
//
// The folder is opened once, through whatever links lead to it, and the transaction's own work is done in
// that open folder: a name inside it is never followed out of it.
//
// The file procedures of files.h and File take part by themselves: whatever they create, write, rename or
// delete in the folder while a transaction is open is recorded first.
#pragma once

#include <string_view>

inline constexpr std::string_view journal_name = "upgrade.journal";

// False when a transaction is open already, or the folder cannot be found. Nothing is written until the
// first change.
bool begin_folder_transaction(std::string_view folder);

// Makes every change durable and ends the transaction. After a failure the changes are undone, or, when the
// journal cannot tell for sure that they were not committed, left for the next start to settle.
bool commit_folder_transaction();

// Undoes every change since the transaction began, and ends it. Does nothing when none is open.
void roll_back_folder_transaction();

// For a failure that ends the program: undoes the changes, and refuses every further change to the folder.
void abandon_folder_transaction();

bool folder_transaction_open();

enum class Recovery {
    none,        // no journal
    rolled_back, // an unfinished transaction was undone
    finished,    // a committed one had left copies behind, which are gone now
    failed,      // the journal could not be read or followed; it is still there
};

// Acts on a journal that an earlier run left in the folder. One that this program could not have written
// (larger than any it writes, or without its heading) is left alone, and logged.
Recovery recover_folder(std::string_view folder);

// Whether the file is such a journal of somebody else's. It is no part of the game, and a copy leaves it out.
bool is_foreign_journal(std::string_view file);

// For the file procedures: the file, named by its exact path, is about to be created, written, renamed or
// deleted. False when that must not happen, because its old content could not be kept; errno then says why.
bool before_file_change(std::string_view path);

// For File, which has just opened the file for writing. False when the file lies in the transaction's folder
// but is no regular file of one name, so that writing to it would reach beyond what the copy puts back;
// errno then says why.
bool may_write_through(std::string_view path, int descriptor);

// Each change that the file procedures make to the disk passes through here first, the journal's own
// included, so that a test can stop the program at any of them.
extern void (*at_file_change)();
void announce_file_change();
