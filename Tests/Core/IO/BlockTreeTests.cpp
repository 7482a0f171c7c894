/*
 * Checks a tree of named nodes against its stored form: a zero-terminated name, a 32-bit data
 * length, the data, a 32-bit child count and then the children in the same form. The expected
 * bytes are spelled out in hexadecimal, so a mistake made alike in writing and reading still
 * shows. Errors gather in a StreamingContext apart from the return values, which lets the tests
 * tell a missing value from a malformed one.
 */
#include "Core/Types/Color.h"
#include "Tests/Core/IO/EveryReader.h"

namespace Core::IO {
namespace {

struct Unstorable : BlockTree::Streamable {
    bool Save(StreamingContext&, BlockTree&) const override { return false; }
    bool Load(StreamingContext&, const BlockTree&) override { return false; }
};

// The child's data is raw, so a test can give it a length that fits no type.
Ref<BlockTree> TreeWithChild(const char* bytes) {
    Ref<BlockTree> root = BlockTree::Create("R");
    root->AddChild("V").SetData(Hex(bytes));
    return root;
}

} // namespace

TEST(BlockTree, ReadsTheStreamFormButNoPartOfIt) {
    // `R` has no data and one child, `N`, whose bytes 02 01 00 00 are 2 + 1 * 256 = 258 in
    // little-endian order.
    const ByteVector bytes = Hex("5200 00000000 01000000 4e00 04000000 02010000 00000000");
    WithEveryReader(bytes, [](StreamReader& reader) {
        const Ref<BlockTree> root = BlockTree::Read(reader);
        ASSERT_TRUE(root);
        StreamingContext context;
        EXPECT_EQ(root->Name(), "R");
        EXPECT_EQ(root->Find<std::int32_t>(context, "N"), 258);
    });
    // The cuts after 0 to 23 of the 24 bytes include those between two fields, where nothing is
    // torn but the tree is still incomplete.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        WithEveryReader(ByteSpan(bytes).first(size),
                        [](StreamReader& reader) { EXPECT_FALSE(BlockTree::Read(reader)); });
}

TEST(BlockTree, RefusesExcessiveDepthsAndCounts) {
    for (const auto& [depth, accepted] : {std::pair{256, true}, {257, false}, {100'000, false}}) {
        ByteBuilder bytes;
        // The second argument is the child count: 1 at each level but the deepest, which gets 0.
        for (int level = 1; level <= depth; ++level)
            bytes.Node("L", level < depth);
        MemoryStreamReader reader(bytes);
        EXPECT_EQ(BlockTree::Read(reader).IsSet(), accepted) << depth;
    }

    // `A` is complete, but `B` claims 4,294,967,295 children with just `C` behind it. The failure
    // must not leave `A` in the parent.
    WithEveryReader(ByteBuilder().Node("A", 0).Node("B", 0xFFFFFFFF).Node("C", 0), [](StreamReader& reader) {
        const Ref<BlockTree> parent = BlockTree::Create("P");
        EXPECT_FALSE(BlockTree::ReadChildren(parent.Get(), 2, reader));
        EXPECT_TRUE(parent->Children().empty());
    });
}

TEST(BlockTree, StoresValuesInTheirForms) {
    const Uuid id = Uuid::FromLiteral("00112233-4455-6677-8899-aabbccddeeff");
    const auto stored = ByteBuilder()
                            .Node("R", 8)
                            .Leaf("Int", Hex("feffffff"))
                            .Leaf("Int", Hex("0000803f"))
                            .Leaf("Flag", Hex("01"))
                            .Leaf("Color", Hex("01020304"))
                            .Leaf("Id", Hex("00112233445566778899aabbccddeeff"))
                            .Leaf("Text", Hex("4100 ac20 0000"))
                            .Leaf("Empty", Hex("0000"))
                            .Leaf("Buffer", Hex("010002"));
    StreamingContext context;
    Buffer buffer;
    buffer.Append(Hex("010002"));

    BlockTree written("R");
    written.PutInt32(context, "Int", -2);
    // A second value under the same name is added beside the first instead of replacing it.
    written.PutFloat(context, "Int", 1);
    written.Put(context, "Flag", true);
    written.Put(context, "Color", Color(1, 2, 3, 4));
    written.Put(context, "Id", id);
    written.Put(context, "Text", u"A€");
    written.Put(context, "Empty", "");
    // A null text returns false and adds no child, yet sets no error; an empty one is stored as a
    // lone terminator.
    EXPECT_FALSE(written.PutString(context, "Null", nullptr));
    written.Put(context, "Buffer", buffer);
    Buffer bytes;
    MemoryStreamWriter writer(bytes);
    EXPECT_TRUE(written.Write(writer));
    EXPECT_EQ(ToVector(bytes.Bytes()), stored.Bytes());

    MemoryStreamReader reader(stored);
    const Ref<BlockTree> read = BlockTree::Read(reader);
    bool truth = false;
    EXPECT_TRUE(read->GetBool(context, "Int", truth) && truth);
    // The first of the two children wins: the float's bytes would give 1065353216.
    EXPECT_EQ(read->Find<std::int32_t>(context, "Int"), -2);
    EXPECT_EQ(read->Find<bool>(context, "Flag"), true);
    EXPECT_EQ(read->Find<Color>(context, "Color"), Color(1, 2, 3, 4));
    EXPECT_EQ(read->Find<Uuid>(context, "Id"), id);
    EXPECT_EQ(read->Find<String>(context, "Text"), String(u"A€"));
    EXPECT_EQ(read->Find<String>(context, "Empty"), String::Empty);
    // `buffer` still holds these three bytes, so a Get that appended would leave six.
    EXPECT_TRUE(read->Get(context, "Buffer", buffer));
    EXPECT_EQ(ToVector(buffer.Bytes()), Hex("010002"));
    // Three bytes hold one whole 16-bit value, and the odd byte is left out.
    EXPECT_THAT(read->FindChild("Buffer")->DataAs<std::uint16_t>(), testing::ElementsAre(1));
    EXPECT_FALSE(context.HasError());
}

TEST(BlockTree, AMissingValueIsNoErrorButAMalformedOneIs) {
    // Lengths of 0, 1, 2 and 5 bytes are no 32-bit number, and as UTF-16 text they lack a
    // terminator or end in half a character.
    for (const char* bytes : {"", "41", "4100", "4100 0000 01"}) {
        const Ref<BlockTree> root = TreeWithChild(bytes);
        StreamingContext numberContext;
        std::int32_t number = 7;
        // Names differ by case, so `v` is missing here although `V` exists.
        EXPECT_FALSE(root->GetInt32(numberContext, "v", number) || root->GetInt32(numberContext, nullptr, number));
        EXPECT_FALSE(numberContext.HasError());
        EXPECT_FALSE(root->GetInt32(numberContext, "V", number));
        EXPECT_TRUE(numberContext.HasError());
        EXPECT_EQ(number, 7);

        StreamingContext textContext;
        String text = "before";
        EXPECT_FALSE(root->GetString(textContext, "V", text));
        // A malformed text leaves null behind, whereas the number above keeps its 7.
        EXPECT_TRUE(text.IsNull() && textContext.HasError());
    }
}

TEST(BlockTree, AFailingObjectSetsTheFlagAndLeavesNoChild) {
    const Ref<BlockTree> root = TreeWithChild("");
    Unstorable object;
    StreamingContext saving;
    StreamingContext loading;
    EXPECT_FALSE(root->Put(saving, "W", object) || root->Get(loading, "V", object));
    EXPECT_TRUE(saving.HasError() && loading.HasError());
    EXPECT_FALSE(root->FindChild("W"));
}

TEST(BlockTree, AHeldChildOutlivesItsParent) {
    Ref<BlockTree> root = TreeWithChild("01");
    const Ref<BlockTree> child = root->FindChild("V");
    // The child must lose its pointer to the parent here, or it would dangle.
    root = nullptr;
    EXPECT_FALSE(child->Parent());
}

} // namespace Core::IO
