/*
 * Checks the binary RELOAD document format by saving trees, loading them and comparing bytes,
 * nodes and log messages. A document can be loaded at once or with delay, in which case children
 * are read from the file when first needed; damage then shows up late, and a document that met it
 * can no longer be saved. Saving writes a draft beside the target and renames it, so the later
 * tests make the disk, the rename or the draft's name fail and look at which files remain. load()
 * and saved() use the fixed names in.reld and out.reld, so each call replaces the file of the one
 * before.
 */
#include "foundation/binary_file.h"
#include "foundation/files.h"
#include "foundation/little_endian.h"
#include "foundation/reload/compare.h"
#include "foundation/reload/document_file.h"
#include "foundation/reload/node_path.h"
#include "foundation/reload/vli.h"
#include "foundation/run_signs.h"
#include "support/disk_faults.h"
#include "support/other_runs.h"
#include "support/scratch.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>

#include <sys/resource.h>

using namespace Reload;
using testing::HasSubstr;

namespace {

// The root "rsav" with the child "ver" = 1.
const std::string example =
    bytes({0x52, 0x45, 0x4C, 0x44, 0x01, 0x0D, 0x00, 0x00, 0x00, 0x1C, 0x00, 0x00, 0x00,
           0x0B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x04, 0x00, 0x00, 0x00, 0x02, 0x01,
           0x01, 0x00, 0x02, 0x04, 0x72, 0x73, 0x61, 0x76, 0x03, 0x76, 0x65, 0x72});

// A node is stored as the byte count of its fields, then the fields: name number, type with its
// value, number of children, and the children as records. Name number 0 is the empty name and
// others count from 1 in the string table.
std::string record(const std::string& fields) {
    std::string block;
    append_int32(block, static_cast<int>(fields.size()));
    return block + fields;
}

// A file whose only name is the empty one.
std::string file_with_root(const std::string& root) {
    // The nine bytes are the magic, the version and the header size. Next comes the position of
    // the string table, which follows the 13 header bytes and the root; the last zero says that it
    // holds no names.
    std::string block = example.substr(0, 9);
    append_int32(block, 13 + static_cast<int>(root.size()));
    return block + root + '\0';
}

DocumentPtr load(const std::string& content, Loading loading) {
    put_file("in.reld", content);
    return LoadDocument("in.reld", loading);
}

std::string saved(const DocumentPtr& document) {
    EXPECT_TRUE(SerializeBin("out.reld", document.get()));
    return file_content("out.reld");
}

// A refused save must leave the earlier file untouched, leave no draft beside it and say why in
// the log. The target is written anew first, so the helper can be used several times in one test.
void expect_save_refused(const DocumentPtr& document, const char* message) {
    put_file("game.rsav", example);
    EXPECT_FALSE(SerializeBin("game.rsav", document.get()));
    EXPECT_EQ(file_content("game.rsav"), example);
    EXPECT_THAT(find_files(scratch_path(), "game.rsav*"), testing::ElementsAre("game.rsav"));
    EXPECT_THAT(take_log(), HasSubstr(message));
}

// Larger than the writer's buffer and the reader's window.
DocumentPtr large_document() {
    DocumentPtr document = CreateDocumentWithRoot("root");
    for (int i = 0; i < 3000; ++i) {
        Node* slot = AppendChildNodeInt(DocumentRoot(document.get()), "slot", i);
        AppendChildNodeFloat(slot, "real", i / 7.0);
        // Zeros inside the text make sure that its stored length counts and not a terminator.
        AppendChildNodeStr(AppendChildNode(slot, "inner"), "text", std::string(i % 100, '\0') + "end");
    }
    return document;
}

TEST(DocumentFile, HasTheKnownBytes) {
    const DocumentPtr document = CreateDocumentWithRoot("rsav");
    SetChildNodeInt(DocumentRoot(document.get()), "ver", 1);
    EXPECT_EQ(saved(document), example);
    // The child has not been asked for when the delayed document is saved, yet it must be in the
    // output.
    EXPECT_EQ(saved(load(example, Loading::delayed)), example);
    EXPECT_EQ(GetInteger(DocumentNodeByPath(load(example, Loading::immediate).get(), "/ver")), 1);
}

TEST(DocumentFile, StoresIntegersInTheNarrowestType) {
    // Types 1 to 4 hold 1, 2, 4 and 8 bytes, signed and low byte first. 128 does not fit a signed
    // byte and moves to type 2, and -129 is 0xFF7F, stored as 7F FF.
    const std::pair<std::int64_t, std::string> cases[] = {
        {127, bytes({1, 0x7F})},
        {-128, bytes({1, 0x80})},
        {128, bytes({2, 0x80, 0})},
        {-129, bytes({2, 0x7F, 0xFF})},
        {32768, bytes({3, 0, 0x80, 0, 0})},
        {-2147483648, bytes({3, 0, 0, 0, 0x80})},
        {2147483648, bytes({4, 0, 0, 0, 0x80, 0, 0, 0, 0})},
    };
    for (const auto& [value, stored] : cases) {
        const DocumentPtr document = CreateDocumentWithRoot("");
        SetContentInteger(DocumentRoot(document.get()), value);
        EXPECT_EQ(saved(document), file_with_root(record('\0' + stored + '\0'))) << value;
        // Reads the file that saved() has just written in the line above.
        EXPECT_EQ(GetInteger(DocumentRoot(LoadDocument("out.reld").get())), value);
    }
}

TEST(DocumentFile, VlisAreSignAndMagnitude) {
    // The first byte has a continuation bit, a sign bit and six bits of value, and later bytes
    // have seven. 300 is 44 + 4 * 64, so AC 04; -100 is 36 + 1 * 64 with the sign bit, so E4 01.
    // 63 and 8191 are the largest for one and two bytes.
    const std::int64_t values[] = {0, 63, 64, 300, 8191, 8192, -1, -100};
    File file("vli", FileMode::create);
    for (const std::int64_t value : values)
        WriteVLI(file, value);
    // This byte announces another that does not come; reading it must give 0 and not the 44 it
    // holds.
    file.write("\xAC"); // cut off
    file.seek(0);
    for (const std::int64_t value : values)
        EXPECT_EQ(ReadVLI(file), value);
    EXPECT_EQ(ReadVLI(file), 0);
    file.close();
    EXPECT_EQ(file_content("vli"),
              bytes({0, 0x3F, 0x80, 1, 0xAC, 4, 0xBF, 0x7F, 0x80, 0x80, 1, 0x41, 0xE4, 1, 0xAC}));
}

TEST(DocumentFile, ALargeTreeSurvivesBothWaysOfLoading) {
    const DocumentPtr original = large_document();
    const std::string content = saved(original);
    for (const Loading loading : {Loading::delayed, Loading::immediate}) {
        const DocumentPtr loaded = load(content, loading);
        ASSERT_TRUE(SerializeBin("in.reld", loaded.get())); // over the file it may still be reading
        EXPECT_EQ(file_content("in.reld"), content);
        // CompareNodes reports a difference, so false means equal trees. It runs after the save,
        // when the file that the delayed document came from has been replaced.
        EXPECT_FALSE(
            CompareNodes(DocumentRoot(original.get()), DocumentRoot(loaded.get()), Comparison::strict));
    }
}

TEST(DocumentFile, EditsTakeAccountOfChildrenNotYetLoaded) {
    const DocumentPtr document = load(saved(large_document()), Loading::delayed);
    const std::vector<Node*> slots = Children(DocumentRoot(document.get()));

    // Each slot has "real" and "inner" in the file, so the new child must come third even though
    // those two were not loaded when it was added.
    AddChild(slots[0], CreateNode(slots[0], "added"));
    EXPECT_EQ(NodeName(Children(slots[0]).at(2)), "added");
    FreeNode(slots[1], Free::children_only);
    // Freed children must not come back from the file when they are counted.
    EXPECT_EQ(NumChildren(slots[1]), 0);
    EXPECT_NE(NodeByPath(CloneNodeTree(slots[2]), "/inner/text"), nullptr);
}

TEST(DocumentFile, ImmediateLoadingRefusesDamage) {
    // Offsets into the example: 0 magic, 4 version, 5 header size, 9 table position, 13 root size,
    // 17 root name, 19 its number of children, 20 child size, 24 child name, 25 child type, 28
    // number of names.
    const auto changed = [](int offset, int byte) {
        std::string content = example;
        content[offset] = static_cast<char>(byte);
        return content;
    };
    std::string deep = record(bytes({0, 0, 0}));
    // The loop runs max_depth + 1 times, which puts the innermost node one level deeper than
    // allowed.
    for (int i = 0; i <= max_depth; ++i)
        deep = record(bytes({0, 0, 1}) + deep);

    // A high byte of 0x80 makes a size or position negative, and 0x42 and 0x41 are the
    // variable-length numbers -2 and -1. A child of 5 bytes does not fit, as the root has 4 left.
    // With no children the root ends after 3 of its 11 bytes. The long string claims 2147483647
    // bytes.
    const std::pair<std::string, const char*> cases[] = {
        {changed(3, 'X'), "Failed to load in.reld: No magic RELD signature"},
        {changed(4, 2), "Reload version 2 not supported"},
        {changed(5, 14), "Reload header is 14instead of 13"},
        {changed(12, 0x7F), "damaged string table"},
        {changed(12, 0x80), "damaged string table"},
        {changed(28, 0x42), "damaged string table"},
        {changed(16, 0x80), "impossible node size"},
        {changed(20, 5), "impossible node size 5"},
        {changed(25, 7), "unknown node type 7"},
        {changed(19, 2), "child 1 node load failed"},
        {changed(19, 0), "GOSH-diddly-DARN-it! Why did we read 3 bytes instead of 11!?"},
        {changed(19, 0x41), "impossible length or count"},
        {file_with_root(record(bytes({0, 6, 0xBF, 0xFF, 0xFF, 0xFF, 0x0F, 0}))),
         "impossible length or count"},
        {file_with_root(deep), "nested too deeply"},
    };
    for (const auto& [content, message] : cases) {
        EXPECT_FALSE(load(content, Loading::immediate)) << message;
        EXPECT_THAT(take_log(), HasSubstr(message));
    }
    // No shorter piece of a valid file may load, not even one that lacks just the last letter of
    // the last name.
    for (std::size_t length = 0; length < example.size(); ++length)
        EXPECT_FALSE(load(example.substr(0, length), Loading::immediate)) << length;

    // A name outside the table costs the node its name only.
    for (const Loading loading : {Loading::delayed, Loading::immediate}) {
        // The table has two names, so number 3 does not exist. The child keeps its value and is
        // found under the empty name.
        const DocumentPtr renamed = load(changed(24, 3), loading);
        EXPECT_EQ(GetChildNodeInt(DocumentRoot(renamed.get()), ""), 1);
        EXPECT_THAT(take_log(), HasSubstr("Node has invalid name: #3"));
    }
}

TEST(DocumentFile, DelayedLoadingMeetsDamageOnceAndNeverWritesItBack) {
    // The first child has an unknown name number, which costs it just the name; the second has an
    // unknown type and cannot be loaded.
    const std::string nameless = record(bytes({9, 1, 42, 0}));
    const std::string broken = record(bytes({0, 99, 0}));
    const DocumentPtr document =
        load(file_with_root(record(bytes({0, 0, 2}) + nameless + broken)), Loading::delayed);
    ASSERT_TRUE(document);
    // Loading with delay has not looked at the children yet, so nothing is reported.
    EXPECT_EQ(logged(), "");

    Node* root = DocumentRoot(document.get());
    EXPECT_EQ(GetChildNodeInt(root, ""), 42);
    EXPECT_THAT(take_log(), HasSubstr("child 1 node load failed"));
    EXPECT_EQ(NumChildren(root), 1);
    // Asking again must not read the damaged child a second time, or the message would be
    // repeated.
    EXPECT_EQ(logged(), "");
    // The tree in memory now lacks a child that the file had, so writing it would make the loss
    // final.
    expect_save_refused(document, "damaged file");
}

TEST(DocumentFile, WhatCouldNotBeReadBackIsNotWritten) {
    expect_save_refused(CreateDocument(), "serializeBin null node ptr");

    const DocumentPtr deep = CreateDocumentWithRoot("");
    Node* leaf = DocumentRoot(deep.get());
    // The leaf ends max_depth levels below the root, the deepest that still loads; one more child
    // makes the save fail.
    for (int i = 0; i < max_depth; ++i)
        leaf = AppendChildNode(leaf, "");
    EXPECT_TRUE(load(saved(deep), Loading::immediate));
    AppendChildNode(leaf, "");
    expect_save_refused(deep, "nested too deeply");

    const DocumentPtr wordy = CreateDocumentWithRoot("");
    // The document has a single node, but the names it no longer bears still count, and the last
    // one finds no place.
    for (int i = 0; i < 32768; ++i)
        RenameNode(DocumentRoot(wordy.get()), std::to_string(i));
    expect_save_refused(wordy, "failed to find string");
}

TEST(DocumentFile, AFullDiskLeavesTheOldFile) {
    // Going over the file size limit raises SIGXFSZ, which would end the process; ignored, it
    // turns into a failed write that the code can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Just the soft limit is lowered. An ordinary user could not raise the hard one again
    // afterwards.
    const rlimit full{.rlim_cur = 100'000, .rlim_max = limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    // The texts alone come to about 157000 bytes, 52.5 on average in each of 3000 slots, which is
    // well over the limit.
    expect_save_refused(large_document(), "could not write");
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(DocumentFile, AFailedRenameLeavesTheNewContentBesideTheTarget) {
    const DocumentPtr document = load(example, Loading::delayed);
    // This makes "taken" a folder with something in it, which a file cannot replace, so the draft
    // is written in full and the rename fails.
    put_file("taken/file", "");
    EXPECT_FALSE(SerializeBin("taken", document.get()));
    const std::vector<std::string> drafts = find_files(scratch_path(), "taken.*.tmp");
    ASSERT_EQ(drafts.size(), 1U);
    const std::string draft = drafts[0];
    EXPECT_EQ(file_content(draft), example);
    EXPECT_THAT(logged(),
                HasSubstr(fmt::format("could not rename {} (exists=-1) to taken (exists=0)", draft)));

    // In a folder that does not exist even the draft cannot be made.
    EXPECT_FALSE(SerializeBin("no/folder", document.get()));
    EXPECT_THAT(logged(), HasSubstr("SerializeBin: Unable to open no/folder."));
}

// Anyone who can write to the save folder can foresee the name that an older version gave this run's draft,
// or take a name between its choice and its making. Neither makes a save fail, and the file that they made
// stays, as it must where the folder has the sticky bit and the file is somebody else's.
TEST(DocumentFile, IsSavedWhereSomebodyElseTookTheDraftsName) {
    const DocumentPtr document = load(example, Loading::delayed);
    const std::string planted = old_draft_of("slot.rsav", run_mark());
    put_file(planted, "somebody else's");
    constexpr int names_taken = 3;
    // The first three attempts to make a draft find the name taken, so the save has to go on to
    // another name instead of giving up.
    const DiskFault taken({.call = FileCall::exclusive_create,
                           .path_part = "slot.rsav.",
                           .error = EEXIST,
                           .most_failures = names_taken});
    for (int save = 0; save < 2; ++save) {
        // The log is taken just when the save fails, since the streamed part is evaluated only
        // then.
        EXPECT_TRUE(SerializeBin("slot.rsav", document.get())) << take_log();
        EXPECT_EQ(file_content("slot.rsav"), example);
    }
    EXPECT_EQ(taken.failures(), names_taken);
    EXPECT_EQ(file_content(planted), "somebody else's");
    EXPECT_THAT(find_files(scratch_path(), "slot.rsav*"), testing::ElementsAre("slot.rsav", planted));
}

// A leftover draft goes only once its run has ended, which the draft's lock tells, not its name: the live one
// here has this run's own mark, as a run in a container may. Where the file system gives no locks, none goes.
TEST(DocumentFile, RemovesOnlyTheDraftsOfEndedRuns) {
    const DocumentPtr document = load(example, Loading::delayed);
    const std::string live = draft_of("slot.rsav", run_mark());
    const OtherRun other({live}, "being written");
    const std::string ended = draft_of("slot.rsav", mark_of_ended_run());
    put_file(ended, "unfinished");
    {
        // The fault ends with this block. Until then the save works but cannot tell which run has
        // ended, so both drafts stay; the next save removes the ended one.
        const DiskFault no_locks({.call = FileCall::flock, .error = ENOLCK});
        EXPECT_TRUE(SerializeBin("slot.rsav", document.get()));
        EXPECT_THAT(find_files(scratch_path(), "slot.rsav.*"), testing::UnorderedElementsAre(live, ended));
    }
    EXPECT_TRUE(SerializeBin("slot.rsav", document.get()));
    EXPECT_THAT(find_files(scratch_path(), "slot.rsav.*"), testing::ElementsAre(live));
    EXPECT_EQ(file_content(live), "being written");
    EXPECT_EQ(file_content("slot.rsav"), example);
}

} // namespace
