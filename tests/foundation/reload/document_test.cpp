/*
 * Builds small RELOAD trees in memory and checks how they are edited, converted, searched,
 * compared and written as XML, then tries the base64 coder and the string hash on their own. The
 * tree tests share a fixture that holds one document with a root; they change it through the
 * library's free functions and often read the outcome back as a string of the children's names.
 * What the library logs is part of the expected result wherever a call is refused or a difference
 * is reported.
 */
#include "foundation/binary_file.h"
#include "foundation/reload/base64.h"
#include "foundation/reload/blobs.h"
#include "foundation/reload/compare.h"
#include "foundation/reload/document.h"
#include "foundation/reload/node_path.h"
#include "foundation/reload/string_hash.h"
#include "foundation/reload/xml_export.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <array>

using namespace Reload;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// GoogleTest builds a new Tree for each test, so no test sees another's nodes. root is taken from
// document and must stay declared after it. It keeps pointing to the first root even when a test
// gives the document another.
struct Tree : testing::Test {
    DocumentPtr document = CreateDocumentWithRoot("root");
    Node* root = DocumentRoot(document.get());

    Node* child(std::string_view name) const { return GetChildByName(root, name); }

    void add_children(std::string_view letters) const {
        for (const char letter : letters)
            AppendChildNode(root, std::string(1, letter));
    }

    // Also proves that the backward links and the count agree with the forward links.
    std::string order() const {
        std::string names;
        const Node* previous = nullptr;
        for (const Node* node : Children(root)) {
            // previous starts as null, so the first child must have no sibling before it.
            EXPECT_EQ(PrevSibling(node), previous);
            EXPECT_EQ(NodeParent(node), root);
            names += NodeName(node);
            previous = node;
        }
        // Holds only while each child has a name of one letter, as the length of the string stands
        // for the number of children.
        EXPECT_EQ(NumChildren(root), static_cast<int>(names.size()));
        return names;
    }

    std::string xml(XmlOptions options = {}) const {
        File file("out.xml", FileMode::create);
        SerializeXML(document.get(), file, options);
        // Closed before reading, so that the text compared is the finished file.
        file.close();
        return file_content("out.xml");
    }
};

TEST_F(Tree, SettingReusesAChildAndAppendingDoesNot) {
    // The second call finds the a that the first one made and replaces its number with text, while
    // each append adds another b. That gives abb.
    SetChildNodeInt(root, "a", 5);
    SetChildNodeStr(root, "a", "six");
    AppendChildNodeInt(root, "b", 1);
    AppendChildNodeInt(root, "b", 2);
    EXPECT_EQ(order(), "abb");
    EXPECT_EQ(GetChildNodeStr(root, "a"), "six");
    EXPECT_EQ(GetInteger(NextSibling(child("b"), "b")), 2);

    // Setting without a value empties the a that exists. It is still found, so it reads as 0 and
    // not as the default 9. Names are case-sensitive, so A is missing and does give 9.
    SetChildNode(root, "a");
    EXPECT_EQ(GetChildNodeInt(root, "a", 9), 0);
    EXPECT_EQ(GetChildNodeInt(root, "A", 9), 9);
    // A failed lookup can be passed on as a parent: reading then gives the default, and writing
    // gives null.
    EXPECT_TRUE(GetChildNodeBool(child("missing"), "x", true));
    EXPECT_EQ(SetChildNodeInt(child("missing"), "x", 1), nullptr);
}

TEST_F(Tree, ValuesConvertToTheTypeAskedFor) {
    EXPECT_EQ(GetInteger(SetChildNodeStr(root, "v", "12abc")), 12);
    // The blank is skipped and d marks an exponent as e would, so this is 1.5 times 100.
    EXPECT_EQ(GetFloat(SetChildNodeStr(root, "v", " 1.5d2")), 150);
    // Halves go to the even neighbour: 2.5 becomes 2, and 3.5 becomes 4.
    EXPECT_EQ(GetInteger(SetChildNodeFloat(root, "v", 2.5)), 2);
    EXPECT_EQ(GetInteger(SetChildNodeFloat(root, "v", 3.5)), 4);
    EXPECT_EQ(GetString(SetChildNodeFloat(root, "v", 0.1)), "0.1");
    EXPECT_EQ(GetString(SetChildNodeFloat(root, "v", 1e20)), "1e+20");
    EXPECT_EQ(GetString(SetChildNodeInt(root, "v", -7)), "-7");
    EXPECT_EQ(GetString(SetChildNode(root, "v")), "");
}

TEST_F(Tree, NodesMoveButNeverIntoACycleOrAnotherDocument) {
    add_children("abc");
    Node* inner = AppendChildNode(child("a"), "i");
    const DocumentPtr other = CreateDocumentWithRoot("z");

    // None of these six calls may change the tree. The first three would put a under itself or
    // beside its own child i, which would close a cycle.
    AddChild(child("a"), child("a"));
    AddChild(inner, child("a"));
    AddSiblingAfter(inner, child("a"));
    AddSiblingAfter(child("c"), child("a"));
    // The root has no parent, so nothing can stand beside it.
    AddSiblingBefore(root, inner);
    AddChild(root, DocumentRoot(other.get()));
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(FindDescendantByName(root, "i"), inner);

    // The first argument stays where it is and the second one moves. The order goes from abc to
    // iabc, then iabcd, and AddChild takes b, already a child, to the end: iacdb.
    AddSiblingBefore(child("a"), inner);
    AddSiblingAfter(child("c"), CreateNode(root, "d"));
    AddChild(root, child("b"));
    EXPECT_EQ(order(), "iacdb");
    EXPECT_EQ(NumChildren(child("a")), 0);
}

TEST_F(Tree, AnyTwoSiblingsSwap) {
    std::string expected = "abcd";
    add_children(expected);
    // All 16 pairs are tried, which covers a node with itself, neighbours in both directions and
    // both ends of the list. The string is swapped along with the nodes, so each round goes on
    // from the order the last one left.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            SwapSiblingNodes(Children(root)[i], Children(root)[j]);
            std::swap(expected[i], expected[j]);
            ASSERT_EQ(order(), expected);
        }
    }
    SwapSiblingNodes(root, child("a"));
    EXPECT_THAT(logged(), HasSubstr("SwapSiblingNodes: can't swap non-siblings"));
}

TEST_F(Tree, FreeingUnlinksAndNeverLeavesADanglingRoot) {
    add_children("abc");
    FreeNode(child("b"));
    EXPECT_EQ(order(), "ac");

    // a still has a parent, so it is refused and the old root stays.
    SetRootNode(document.get(), child("a"));
    EXPECT_EQ(DocumentRoot(document.get()), root);

    Node* wrapper = CreateNode(root, "wrapper");
    // root has to hang under wrapper before wrapper becomes the root, so that the tree stays
    // whole.
    AddChild(wrapper, root);
    SetRootNode(document.get(), wrapper);
    EXPECT_EQ(NodePath(child("c")), "/wrapper/root/c");

    const std::int64_t usage = GetDocumentMemoryUsage(document.get());
    // Only what is below root goes; the node itself stays valid, and order can still read it.
    FreeNode(root, Free::children_only);
    EXPECT_EQ(order(), "");
    EXPECT_LT(GetDocumentMemoryUsage(document.get()), usage);

    // root lies under wrapper and is freed with it, so the fixture's pointer must not be used from
    // here on.
    FreeNode(wrapper);
    EXPECT_EQ(DocumentRoot(document.get()), nullptr);
}

TEST_F(Tree, BlobsHoldWordsAndBits) {
    // Words are stored with the low byte first: 300 is 0x012C and becomes 2C 01, and -1 becomes FF
    // FF.
    SaveBlobArray16(root, std::array{1, 300, -1});
    EXPECT_EQ(GetString(root), bytes({0x01, 0x00, 0x2C, 0x01, 0xFF, 0xFF}));
    // Five bytes leave the third word only its low byte FF, which reads as 255, and the fourth
    // word nothing, which reads as 0.
    ResizeZString(root, 5);
    std::array words{9, 9, 9, 9};
    LoadBlobArray16(root, words);
    EXPECT_THAT(words, ElementsAre(1, 300, 255, 0));
    // A node that holds a number is not read as a blob, so the array keeps its earlier values.
    LoadBlobArray16(SetChildNodeInt(root, "number", 7), words);
    EXPECT_EQ(words[0], 1);

    ClearBlobNode(root);
    // Bit 17 is bit 1 of byte 2, so the blob grows to three bytes and the last becomes 2. Bit 0 is
    // set and cleared again, and the negative bit is ignored.
    SetBlobBit(root, 17, true);
    SetBlobBit(root, 0, true);
    SetBlobBit(root, 0, false);
    SetBlobBit(root, -1, true);
    EXPECT_EQ(GetString(root), bytes({0, 0, 2}));
    EXPECT_TRUE(GetBlobBit(root, 17));
    EXPECT_FALSE(GetBlobBit(root, 100));
    EXPECT_FALSE(GetBlobBit(root, -1));
}

TEST_F(Tree, APathIndexIsAValueAndNotAPosition) {
    // The slot with value 2 comes first. A lookup by position would find something for slot[1], as
    // there are two slots, but none has the value 1. A well-formed path without a match logs
    // nothing.
    Node* party = AppendChildNode(root, "party");
    Node* name = AppendChildNode(AppendChildNodeInt(party, "slot", 2), "name");
    AppendChildNodeInt(party, "slot", 0);
    EXPECT_EQ(NodeByPath(root, "/party/slot[2]/name"), name);
    EXPECT_EQ(NodeByPath(root, "/party/slot[1]/name"), nullptr);
    EXPECT_EQ(logged(), "");

    const std::pair<const char*, const char*> malformed[] = {
        {"party", "malformed path segment party"},
        {"/party/slot[2", "malformed path index slot[2"},
        {"/party/slot[02]", "malformed path indexslot[02]"},
        {"/party/slot]2[", "malformed path indexslot]2["},
    };
    for (const auto& [path, message] : malformed) {
        EXPECT_EQ(NodeByPath(root, path), nullptr);
        EXPECT_THAT(take_log(), HasSubstr(message));
    }
}

TEST_F(Tree, ComparisonReportsEveryDifferingChild) {
    SetChildNodeInt(root, "n", 5);
    SetChildNodeStr(root, "s", "old");
    // CompareNodes returns whether the trees differ, so false means that the clone is equal.
    Node* copy = CloneNodeTree(root);
    EXPECT_FALSE(CompareNodes(root, copy, Comparison::strict));

    // The number 5 and the text "5" read alike, so only the strict comparison reports this node.
    // It must then still go on to s, as both messages are expected.
    SetChildNodeStr(copy, "n", "5");
    EXPECT_FALSE(CompareNodes(root, copy, Comparison::as_text));
    SetChildNodeStr(copy, "s", "new");
    EXPECT_TRUE(CompareNodes(root, copy, Comparison::strict));
    EXPECT_THAT(logged(), HasSubstr("Types of node /root/n differ! 1 vs 3"));
    EXPECT_THAT(logged(), HasSubstr("Value of node /root/s differ! \"old\" vs \"new\""));
}

TEST_F(Tree, XmlEscapesWrapsAndEncodesItsTexts) {
    // A name with a leading @ becomes an attribute of its parent, and a node without a name
    // becomes r:_. The leading blank of padded is kept by the r:ws element.
    AppendChildNodeStr(root, "@title", "a<\"&");
    AppendChildNode(root, "");
    AppendChildNodeStr(root, "padded", " x<");
    // XML 1.0 does not allow this control character, so the text goes out as base64. The accented
    // letter stays a single byte, as the declared encoding has it.
    AppendChildNodeStr(root, "bell", "\a");
    AppendChildNodeStr(root, "accented", "caf\xE9");
    AppendChildNodeStr(AppendChildNodeInt(root, "n", 3), "digits", "12");
    EXPECT_EQ(xml(), "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n"
                     "<root title=\"a&lt;&quot;&amp;\" xmlns:r=\"http://example.org/veldtarn/RELOAD\">\r\n"
                     "\t<r:_ />\r\n"
                     "\t<padded><r:ws> x&lt;</r:ws></padded>\r\n"
                     "\t<bell r:encoding=\"base64\">Bw==</bell>\r\n"
                     "\t<accented>caf\xE9</accented>\r\n"
                     "\t<n>3\r\n"
                     "\t\t<digits>12</digits>\r\n"
                     "\t</n>\r\n"
                     "</root>\r\n");
    EXPECT_THAT(xml({.numbers_as_text = true}), HasSubstr("<digits><r:ws>12</r:ws></digits>"));
}

TEST(Base64, PadsEveryLengthAndRefusesStrangeCharacters) {
    // One byte left over needs two padding signs, two need one, and full groups of three need
    // none. The last case yields both + and /.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE", "+//+"}};
    for (const auto& [data, text] : cases) {
        EXPECT_EQ(base64_encode(data), text);
        EXPECT_EQ(base64_decode(text), data);
    }
    // In turn: a length that is no multiple of four, a blank, too much padding, and padding before
    // the end.
    for (const char* text : {"Zm9", "Zm 9", "Z===", "Zg==Zg=="})
        EXPECT_EQ(base64_decode(text), std::nullopt) << text;
}

TEST(StringHash, KeepsEqualKeysInOrder) {
    StringHash table = CreateStringHash(NameHash, 65);
    AddStringHashItem(table, "ab", 1);
    AddStringHashItem(table, "ba", 2); // shares the bucket
    AddStringHashItem(table, "ab", 3);
    // Asks for the second item under ab. The ba in the same bucket is not counted, so this is the
    // item with 3.
    EXPECT_EQ(FindStringHashItem(table, "ab", 2), 3);
    RemoveStringHashItem(table, "ab", 1);
    EXPECT_EQ(FindStringHashItem(table, "ab"), 3);
    RemoveStringHashItem(table, "ab", every_item);
    // 0 means that nothing was found, while ba must survive the removal of its neighbours in the
    // bucket.
    EXPECT_EQ(FindStringHashItem(table, "ab"), 0);
    EXPECT_EQ(FindStringHashItem(table, "ba"), 2);
}

} // namespace
